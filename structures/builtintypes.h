#pragma once
// The fourteen built-in value types, in registry order. Each constructor sets
// the name, size and aliases; each class renders and parses its own values.
// Numbers are written and read without regard to the C locale, so a program
// that switched LC_NUMERIC still shows "1.000000e+00". Texts that do not
// start with a number are refused (no bytes), never written as garbage.

// own
#include "structures/scalartype.h"

// standard
#include <memory>
#include <vector>

// "unsigned byte": unsigned decimal.
class UnsignedByteType final : public ScalarType {
public:
    UnsignedByteType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "signed byte": signed decimal.
class SignedByteType final : public ScalarType {
public:
    SignedByteType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "char": the byte as one character of the ANSI code page.
class CharType final : public ScalarType {
public:
    CharType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "signed short": signed decimal.
class SignedShortType final : public ScalarType {
public:
    SignedShortType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "unsigned short": 0 to 65535.
class UnsignedShortType final : public ScalarType {
public:
    UnsignedShortType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "unsigned long": unsigned decimal (also pointers).
class UnsignedLongType final : public ScalarType {
public:
    UnsignedLongType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "signed long": signed decimal.
class SignedLongType final : public ScalarType {
public:
    SignedLongType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "signed quad": signed 64-bit decimal.
class SignedQuadType final : public ScalarType {
public:
    SignedQuadType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "unsigned quad": unsigned 64-bit decimal.
class UnsignedQuadType final : public ScalarType {
public:
    UnsignedQuadType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "float": "%e".
class FloatType final : public ScalarType {
public:
    FloatType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "double": "%e".
class DoubleType final : public ScalarType {
public:
    DoubleType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "time_t": seconds since 1970 in local time.
class TimeTType final : public ScalarType {
public:
    TimeTType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "FILETIME": 100-ns units since 1601, no time-zone step.
class FileTimeType final : public ScalarType {
public:
    FileTimeType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// "SYSTEMTIME": the record's own fields.
class SystemTimeType final : public ScalarType {
public:
    SystemTimeType();

protected:
    std::string formatValue(const uint8_t* bytes) const override;
    bool parseValue(const std::string& text, uint8_t* bytes) const override;
};

// New objects of the fourteen types, in registry order.
std::vector<std::unique_ptr<ScalarType>> createBuiltinTypes();
