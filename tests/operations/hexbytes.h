/*
 * Converts between byte strings and spaced hexadecimal text, so that test tables can state
 * expected bytes readably. Comparing the hexOf forms of two byte sequences turns a byte mismatch
 * into a readable text difference.
 */
#pragma once
// Byte strings written as hexadecimal text ("FF 00 7F") for readable tables.

// standard
#include <cstdint>
#include <string>
#include <vector>

// Skips every non-hex character and pairs the digits in order, high nibble first, dropping a
// trailing unpaired digit. For example, "F F0 1" gives FF 01, so a separator never ends a byte.
inline std::vector<uint8_t> bytesOf(const std::string& hex) {
    std::vector<uint8_t> bytes;
    int high = -1;
    for (char c : hex) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

inline std::string hexOf(const uint8_t* data, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

inline std::string hexOf(const std::vector<uint8_t>& bytes) { return hexOf(bytes.data(), bytes.size()); }

// An 8-byte operand from its little-endian bytes; missing bytes are 0.
inline std::vector<uint8_t> operandOf(const std::string& hex) {
    std::vector<uint8_t> operand = bytesOf(hex);
    operand.resize(8, 0);
    return operand;
}
