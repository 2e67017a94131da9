// own
#include "checksum/md2.h"

// standard
#include <algorithm>
#include <cstring>

namespace checksum::detail {

namespace {

// The permutation of 0..255 built from the digits of pi (RFC 1319).
const uint8_t kPiSubstitution[256] = {
    41, 46, 67, 201, 162, 216, 124, 1, 61, 54, 84, 161, 236, 240, 6, 19,
    98, 167, 5, 243, 192, 199, 115, 140, 152, 147, 43, 217, 188, 76, 130, 202,
    30, 155, 87, 60, 253, 212, 224, 22, 103, 66, 111, 24, 138, 23, 229, 18,
    190, 78, 196, 214, 218, 158, 222, 73, 160, 251, 245, 142, 187, 47, 238, 122,
    169, 104, 121, 145, 21, 178, 7, 63, 148, 194, 16, 137, 11, 34, 95, 33,
    128, 127, 93, 154, 90, 144, 50, 39, 53, 62, 204, 231, 191, 247, 151, 3,
    255, 25, 48, 179, 72, 165, 181, 209, 215, 94, 146, 42, 172, 86, 170, 198,
    79, 184, 56, 210, 150, 164, 125, 182, 118, 252, 107, 226, 156, 116, 4, 241,
    69, 157, 112, 89, 100, 113, 135, 32, 134, 91, 207, 101, 230, 45, 168, 2,
    27, 96, 37, 173, 174, 176, 185, 246, 28, 70, 97, 105, 52, 64, 126, 15,
    85, 71, 163, 35, 221, 81, 175, 58, 195, 92, 249, 206, 186, 197, 234, 38,
    44, 83, 13, 110, 133, 40, 132, 9, 211, 223, 205, 244, 65, 129, 77, 82,
    106, 220, 55, 200, 108, 193, 171, 250, 36, 225, 123, 8, 12, 189, 177, 74,
    120, 136, 149, 139, 227, 99, 232, 109, 233, 203, 213, 254, 59, 0, 29, 57,
    242, 239, 183, 14, 102, 88, 208, 228, 166, 119, 114, 248, 235, 117, 75, 10,
    49, 68, 80, 180, 143, 237, 31, 26, 219, 153, 141, 51, 159, 17, 131, 20,
};

}  // namespace

// The compression step builds a 48-byte buffer from the state, the block and their XOR. It runs 18
// rounds, each passing every byte through the substitution chained on the previous result, with t
// raised by the round number between rounds. The first 16 bytes become the new state.
void Md2::transform(const uint8_t* block)
{
    uint8_t x[48];
    for (size_t i = 0; i < 16; ++i) {
        x[i] = m_state[i];
        x[16 + i] = block[i];
        x[32 + i] = static_cast<uint8_t>(m_state[i] ^ block[i]);
    }
    uint8_t t = 0;
    for (uint8_t round = 0; round < 18; ++round) {
        for (uint8_t& cell : x)
            t = cell ^= kPiSubstitution[t];
        t = static_cast<uint8_t>(t + round);
    }
    std::memcpy(m_state.data(), x, 16);

    // The checksum step: each byte is XORed with the substitution, as the
    // reference code does (the first printing of the RFC said "set").
    uint8_t last = m_checksum[15];
    // The checksum chain starts from the last checksum byte and carries each updated byte into the
    // next index.
    for (size_t i = 0; i < 16; ++i)
        last = m_checksum[i] ^= kPiSubstitution[block[i] ^ last];
}

void Md2::Update(const uint8_t* data, int64_t length)
{
    // A negative length counts as zero.
    size_t left = static_cast<size_t>(std::max<int64_t>(length, 0));
    // A partial block is topped up first. With 10 bytes buffered and 20 fed, 6 complete the block,
    // which is transformed, and the remaining 14 are buffered.
    if (m_buffered > 0) {
        size_t take = std::min(left, 16 - m_buffered);
        std::memcpy(m_buffer.data() + m_buffered, data, take);
        m_buffered += take;
        data += take;
        left -= take;
        if (m_buffered < 16)
            return;
        transform(m_buffer.data());
        m_buffered = 0;
    }
    for (; left >= 16; left -= 16, data += 16)
        transform(data);
    if (left > 0) {
        std::memcpy(m_buffer.data(), data, left);
        m_buffered = left;
    }
}

std::string Md2::GetText()
{
    uint8_t padding[16];
    // Padding is always 1 to 16 bytes, each holding the count. With 13 bytes buffered, that is
    // three bytes of 3; with none buffered, it is a full block of sixteen 16s.
    size_t count = 16 - m_buffered;
    std::memset(padding, static_cast<int>(count), count);
    Update(padding, static_cast<int64_t>(count));
    // The checksum is copied before feeding because transform rewrites m_checksum while it reads
    // the block. After padding the buffer is empty, so these 16 bytes go straight into one
    // transform.
    std::array<uint8_t, 16> checksum = m_checksum;
    Update(checksum.data(), 16);
    return hexDigits(m_state.data(), m_state.size());
}

}  // namespace checksum::detail
