// own
#include "checksum/checksumalgorithm.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

struct Vector {
    int32_t id;
    std::string input;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const Vector& v)
{
    return out << checksumName(v.id) << "(\"" << v.input.substr(0, 24) << "\")";
}

const std::string kDigits = "123456789";
const std::string kAlphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string kAlphanumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::string kEightyDigits = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
const std::string kSha1Message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

std::string feedInPieces(int32_t id, const std::string& input, size_t piece)
{
    std::unique_ptr<ChecksumAlgorithm> algorithm = CreateChecksum(id);
    const auto* data = reinterpret_cast<const uint8_t*>(input.data());
    for (size_t at = 0; at < input.size(); at += piece)
        algorithm->Update(data + at, static_cast<int64_t>(std::min(piece, input.size() - at)));
    return algorithm->GetText();
}

class ChecksumVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(ChecksumVectors, WholeAndInPiecesGiveThePublishedText)
{
    const Vector& v = GetParam();
    EXPECT_EQ(feedInPieces(v.id, v.input, v.input.size() + 1), v.expected);
    for (size_t piece : {1, 3, 5, 16, 63, 64, 65})
        EXPECT_EQ(feedInPieces(v.id, v.input, piece), v.expected) << "pieces of " << piece;
}

// CRCs and sums: the values the checksum list is known by, plus the empty
// input and 256 bytes of 0xFF for the sums' wrap-around.
INSTANTIATE_TEST_SUITE_P(CrcsAndSums, ChecksumVectors, ::testing::Values(
    Vector{ChecksumCrc16, kDigits, "A69D"},
    Vector{ChecksumCrc16, "", "FFFF"},
    Vector{ChecksumCrc16, "abc", "D278"},
    Vector{ChecksumCrc16Ccitt, kDigits, "29B1"},
    Vector{ChecksumCrc16Ccitt, "", "FFFF"},
    Vector{ChecksumCrc16Ccitt, "abc", "514A"},
    Vector{ChecksumCrc32, kDigits, "CBF43926"},
    Vector{ChecksumCrc32, "", "00000000"},
    Vector{ChecksumCrc32, "abc", "352441C2"},
    Vector{ChecksumCrc32, kEightyDigits, "7CA94A72"},
    Vector{ChecksumSum8, kDigits, "DD"},
    Vector{ChecksumSum16, kDigits, "01DD"},
    Vector{ChecksumSum32, kDigits, "000001DD"},
    Vector{ChecksumSum64, kDigits, "00000000000001DD"},
    Vector{ChecksumSum8, "", "00"},
    Vector{ChecksumSum16, "", "0000"},
    Vector{ChecksumSum32, "", "00000000"},
    Vector{ChecksumSum64, "", "0000000000000000"},
    Vector{ChecksumSum8, "abc", "26"},
    Vector{ChecksumSum16, "abc", "0126"},
    Vector{ChecksumSum8, std::string(256, '\xFF'), "00"},
    Vector{ChecksumSum16, std::string(256, '\xFF'), "FF00"},
    Vector{ChecksumSum32, std::string(256, '\xFF'), "0000FF00"},
    Vector{ChecksumSum64, std::string(100, '\x80') + "abc", "0000000000003326"}));

// The test suites of RFC 1319 (MD2), RFC 1320 (MD4) and RFC 1321 (MD5).
INSTANTIATE_TEST_SUITE_P(Rfc1319, ChecksumVectors, ::testing::Values(
    Vector{ChecksumMd2, "", "8350E5A3E24C153DF2275C9F80692773"},
    Vector{ChecksumMd2, "a", "32EC01EC4A6DAC72C0AB96FB34C0B5D1"},
    Vector{ChecksumMd2, "abc", "DA853B0D3F88D99B30283A69E6DED6BB"},
    Vector{ChecksumMd2, "message digest", "AB4F496BFB2A530B219FF33031FE06B0"},
    Vector{ChecksumMd2, kAlphabet, "4E8DDFF3650292AB5A4108C3AA47940B"},
    Vector{ChecksumMd2, kAlphanumeric, "DA33DEF2A42DF13975352846C30338CD"},
    Vector{ChecksumMd2, kEightyDigits, "D5976F79D83D3A0DC9806C3C66F3EFD8"}));

INSTANTIATE_TEST_SUITE_P(Rfc1320, ChecksumVectors, ::testing::Values(
    Vector{ChecksumMd4, "", "31D6CFE0D16AE931B73C59D7E0C089C0"},
    Vector{ChecksumMd4, "a", "BDE52CB31DE33E46245E05FBDBD6FB24"},
    Vector{ChecksumMd4, "abc", "A448017AAF21D8525FC10AE87AA6729D"},
    Vector{ChecksumMd4, "message digest", "D9130A8164549FE818874806E1C7014B"},
    Vector{ChecksumMd4, kAlphabet, "D79E1C308AA5BBCDEEA8ED63DF412DA9"},
    Vector{ChecksumMd4, kAlphanumeric, "043F8582F241DB351CE627E153E7F0E4"},
    Vector{ChecksumMd4, kEightyDigits, "E33B4DDC9C38F2199C3E7B164FCC0536"}));

INSTANTIATE_TEST_SUITE_P(Rfc1321, ChecksumVectors, ::testing::Values(
    Vector{ChecksumMd5, "", "D41D8CD98F00B204E9800998ECF8427E"},
    Vector{ChecksumMd5, "a", "0CC175B9C0F1B6A831C399E269772661"},
    Vector{ChecksumMd5, "abc", "900150983CD24FB0D6963F7D28E17F72"},
    Vector{ChecksumMd5, "message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    Vector{ChecksumMd5, kAlphabet, "C3FCD3D76192E4007DFB496CCA67E13B"},
    Vector{ChecksumMd5, kAlphanumeric, "D174AB98D277D9F5A5611C2C9F419D9F"},
    Vector{ChecksumMd5, kEightyDigits, "57EDF4A22BE3C955AC49DA2E2107B67A"},
    Vector{ChecksumMd5, kDigits, "25F9E794323B453885F5181F1B624D0B"}));

// FIPS 180-1 appendix A and B messages, plus the empty message.
INSTANTIATE_TEST_SUITE_P(Fips180, ChecksumVectors, ::testing::Values(
    Vector{ChecksumSha1, "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    Vector{ChecksumSha1, kSha1Message, "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
    Vector{ChecksumSha1, "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"}));

TEST(ChecksumDigests, OneMillionLettersA)
{
    // FIPS 180-1 appendix C, fed in uneven pieces across block borders.
    const std::string input(1000000, 'a');
    EXPECT_EQ(feedInPieces(ChecksumSha1, input, 4099), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
    EXPECT_EQ(feedInPieces(ChecksumMd5, input, 4099), "7707D6AE4E027C70EEA2A935C2296F21");
}

TEST(ChecksumFactory, MakesElevenAlgorithmsAndNothingElse)
{
    for (int32_t id = 0; id < ChecksumCount; ++id) {
        std::unique_ptr<ChecksumAlgorithm> algorithm = CreateChecksum(id);
        ASSERT_NE(algorithm, nullptr) << id;
        EXPECT_EQ(algorithm->id(), id);
    }
    EXPECT_EQ(CreateChecksum(-1), nullptr);
    EXPECT_EQ(CreateChecksum(ChecksumCount), nullptr);
}

TEST(ChecksumFactory, NamesInListOrderAndFoundWithoutRegardToCase)
{
    const std::vector<std::string> names = {"CRC16", "CRC16/CCITT", "CRC32", "MD2", "MD4", "MD5", "SHA1",
        "Checksum(8bit)", "Checksum(16bit)", "Checksum(32bit)", "Checksum(64bit)"};
    for (int32_t id = 0; id < ChecksumCount; ++id) {
        EXPECT_EQ(checksumName(id), names[static_cast<size_t>(id)]);
        EXPECT_EQ(checksumIdOfName(names[static_cast<size_t>(id)]), id);
    }
    EXPECT_EQ(checksumIdOfName("crc16/ccitt"), ChecksumCrc16Ccitt);
    EXPECT_EQ(checksumIdOfName("checksum(64BIT)"), ChecksumSum64);
    EXPECT_EQ(checksumIdOfName("SHA-1"), -1);
    EXPECT_EQ(checksumIdOfName(""), -1);
    EXPECT_EQ(checksumName(11), "");
}

}  // namespace
