// own
#include "checksum/checksumalgorithm.h"

// third party
#include <gtest/gtest.h>

// own
#include "checksum/crc32c.h"

// standard
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// One checksum case: the algorithm id, the input bytes, and the expected text in upper-case hex.
struct Vector {
    int32_t id;
    std::string input;
    std::string expected;
};

// Prints the algorithm name and at most 24 input characters, so failure messages stay short for
// long inputs.
std::ostream& operator<<(std::ostream& out, const Vector& v)
{
    return out << checksumName(v.id) << "(\"" << v.input.substr(0, 24) << "\")";
}

const std::string kDigits = "123456789";
const std::string kAlphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string kAlphanumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::string kEightyDigits = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
const std::string kSha1Message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

// A fresh algorithm receives consecutive Update calls of `piece` bytes, the last one shorter, then
// GetText gives the result. A 10-byte input in pieces of 3 is fed as 3, 3, 3 and 1 bytes. An empty
// input makes no Update call, so the empty-input rows check the text of the untouched state.
std::string feedInPieces(int32_t id, const std::string& input, size_t piece)
{
    std::unique_ptr<ChecksumAlgorithm> algorithm = CreateChecksum(id);
    const auto* data = reinterpret_cast<const uint8_t*>(input.data());
    for (size_t at = 0; at < input.size(); at += piece)
        algorithm->Update(data + at, static_cast<int64_t>(std::min(piece, input.size() - at)));
    return algorithm->GetText();
}

class ChecksumVectors : public ::testing::TestWithParam<Vector> {};

// The sum rows show wrap-around. 256 bytes of 0xFF add up to 65280 = 0xFF00: Sum16 keeps FF00 and
// Sum8 keeps its low byte 00. For Sum64, 100 × 0x80 = 0x3200 plus 'a'+'b'+'c' = 0x126 gives
// 0x3326.
TEST_P(ChecksumVectors, WholeAndInPiecesGiveThePublishedText)
{
    const Vector& v = GetParam();
    // A piece one byte longer than the input feeds it in a single call. The sizes 16, 63, 64 and
    // 65 fall on, just before and just after the 16- and 64-byte block sizes these digests use.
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

// Besides the RFC's suite, the last row checks the nine digits used by the CRC rows.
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
    // 4099 is 3 more than a multiple of 64, so each piece boundary lands at a different place
    // inside a block.
    EXPECT_EQ(feedInPieces(ChecksumSha1, input, 4099), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
    EXPECT_EQ(feedInPieces(ChecksumMd5, input, 4099), "7707D6AE4E027C70EEA2A935C2296F21");
}

// FIPS 180-4 (the NIST examples for SHA-224 ... SHA-512), FIPS 202 (SHA3)
// and RFC 7693 appendix A (BLAKE2b-512 of "abc"), with the empty message's
// published digests.
const std::string kTwoBlockMessage =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

// The 56-byte kSha1Message and the 112-byte kTwoBlockMessage both need a second block once padding
// and the length field are added: 64-byte blocks for SHA-224/256, 128-byte blocks for SHA-384/512.
INSTANTIATE_TEST_SUITE_P(Fips180_4, ChecksumVectors, ::testing::Values(
    Vector{ChecksumSha224, "abc", "23097D223405D8228642A477BDA255B32AADBCE4BDA0B3F7E36C9DA7"},
    Vector{ChecksumSha224, kSha1Message, "75388B16512776CC5DBA5DA1FD890150B0C6455CB4F58B1952522525"},
    Vector{ChecksumSha224, "", "D14A028C2A3A2BC9476102BB288234C415A2B01F828EA62AC5B3E42F"},
    Vector{ChecksumSha256, "abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    Vector{ChecksumSha256, kSha1Message, "248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"},
    Vector{ChecksumSha256, "", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
    Vector{ChecksumSha384, "abc",
           "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7"},
    Vector{ChecksumSha384, kTwoBlockMessage,
           "09330C33F71147E83D192FC782CD1B4753111B173B3B05D22FA08086E3B0F712FCC7C71A557E2DB966C3E9FA91746039"},
    Vector{ChecksumSha512, "abc",
           "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD"
           "454D4423643CE80E2A9AC94FA54CA49F"},
    Vector{ChecksumSha512, kTwoBlockMessage,
           "8E959B75DAE313DA8CF4F72814FC143F8F7779C6EB9F7FA17299AEADB6889018501D289E4900F7E4331B99DEC4B5433A"
           "C7D329EEB6DD26545E96E55B874BE909"},
    Vector{ChecksumSha512, "",
           "CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE47D0D13C5D85F2B0FF8318D2877EEC2F"
           "63B931BD47417A81A538327AF927DA3E"}));

INSTANTIATE_TEST_SUITE_P(Fips202AndRfc7693, ChecksumVectors, ::testing::Values(
    Vector{ChecksumSha3_256, "abc", "3A985DA74FE225B2045C172D6BD390BD855F086E3E9D525B46BFE24511431532"},
    Vector{ChecksumSha3_256, "", "A7FFC6F8BF1ED76651C14756A061D662F580FF4DE43B49FA82D80A4B80F8434A"},
    Vector{ChecksumSha3_256, kSha1Message, "41C0DBA2A9D6240849100376A8235E2C82E1B9998A999E21DB32DD97496D3376"},
    Vector{ChecksumSha3_512, "abc",
           "B751850B1A57168A5693CD924B6B096E08F621827444F70D884F5D0240D2712E10E116E9192AF3C91A7EC57647E39340"
           "57340B4CF408D5A56592F8274EEC53F0"},
    Vector{ChecksumSha3_512, "",
           "A69F73CCA23A9AC5C8B567DC185A756E97C982164FE25859E0D1DCC1475C80A615B2123AF1F5F94C11E3E9402C3AC558"
           "F500199D95B6D3E301758586281DCD26"},
    Vector{ChecksumBlake2b512, "abc",
           "BA80A53F981C4D0D6A2797B69F12F6E94C212F14685AC4B74B12BB6FDBFFA2D17D87C5392AAB792DC252D5DE4533CC95"
           "18D38AA8DBF1925AB92386EDD4009923"},
    Vector{ChecksumBlake2b512, "",
           "786A02F742015903C6C6FD852552D272912F4740E15847618A86E217F71F5419D25E1031AFEE585313896444934EB04B"
           "903A685B1448B755D56F701AFE9BE2CE"}));

// The check values of "123456789" from the catalogue of parametrised CRCs,
// and CRC-32C's iSCSI examples (RFC 3720 B.4: 32 bytes of zeros, of 0xFF).
INSTANTIATE_TEST_SUITE_P(CrcCatalogue, ChecksumVectors, ::testing::Values(
    Vector{ChecksumCrc32c, kDigits, "E3069283"},
    Vector{ChecksumCrc32c, "", "00000000"},
    Vector{ChecksumCrc32c, std::string(32, '\0'), "8A9136AA"},
    Vector{ChecksumCrc32c, std::string(32, '\xFF'), "62A8AB43"},
    Vector{ChecksumCrc16Arc, kDigits, "BB3D"},
    Vector{ChecksumCrc16Dnp, kDigits, "EA82"},
    Vector{ChecksumCrc16Genibus, kDigits, "D64E"},
    Vector{ChecksumCrc16IbmSdlc, kDigits, "906E"},
    Vector{ChecksumCrc16Kermit, kDigits, "2189"},
    Vector{ChecksumCrc16MaximDow, kDigits, "44C2"},
    Vector{ChecksumCrc16Mcrf4xx, kDigits, "6F91"},
    Vector{ChecksumCrc16Modbus, kDigits, "4B37"},
    Vector{ChecksumCrc16SpiFujitsu, kDigits, "E5CC"},
    Vector{ChecksumCrc16T10Dif, kDigits, "D0DB"},
    Vector{ChecksumCrc16Umts, kDigits, "FEE8"},
    Vector{ChecksumCrc16Usb, kDigits, "B4C8"},
    Vector{ChecksumCrc16Xmodem, kDigits, "31C3"},
    // The empty input leaves the initial register with its final XOR.
    Vector{ChecksumCrc16Modbus, "", "FFFF"},
    Vector{ChecksumCrc16Usb, "", "0000"},
    Vector{ChecksumCrc16SpiFujitsu, "", "1D0F"}));

// A CRC-16 computed bit by bit from the catalogue's definition: the message
// polynomial, each byte reflected or not, divided with the register's
// initial value, the remainder reflected or not and XORed.
struct Crc16Definition {
    // The id of the table-driven CRC to compare against.
    int32_t id;
    // Polynomial in normal form without its x^16 term; the bit loop XORs it in after a left shift.
    uint16_t polynomial;
    uint16_t initial;
    // Set for variants whose input bytes are taken least significant bit first and whose final
    // register is mirrored.
    bool reflected;
    // XORed into the finished (and possibly mirrored) register just before formatting.
    uint16_t finalXor;
};

// Runs one bit at a time. Each input bit is taken low bit first when reflected, high bit first
// otherwise, and compared with the register's top bit. The register shifts left and takes the
// polynomial when the two bits differ. A reflected variant mirrors all 16 bits at the end, then
// the final XOR is applied and four hex digits are written.
std::string crc16BitByBit(const Crc16Definition& d, const std::vector<uint8_t>& bytes)
{
    uint32_t reg = d.initial;
    for (uint8_t byte : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            const int index = d.reflected ? bit : 7 - bit;
            const uint32_t in = (byte >> index) & 1u;
            const uint32_t top = (reg >> 15) & 1u;
            // The mask keeps the register at 16 bits after the shift; the top bit was read before
            // it is lost.
            reg = (reg << 1) & 0xFFFF;
            if (top ^ in)
                reg ^= d.polynomial;
        }
    }
    if (d.reflected) {
        uint32_t mirrored = 0;
        for (int bit = 0; bit < 16; ++bit)
            mirrored |= ((reg >> bit) & 1u) << (15 - bit);
        reg = mirrored;
    }
    // The value is at most 0xFFFF, so "%04X" writes exactly four digits plus the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(reg ^ d.finalXor));
    return text;
}

TEST(ChecksumCrc16Catalogue, TablesAgreeWithTheBitwiseDefinitionOnRandomData)
{
    // Catalogue parameters per variant. SPI-Fujitsu's initial 0x1D0F with no final XOR is why its
    // empty-input row reads 1D0F.
    const Crc16Definition definitions[] = {
        {ChecksumCrc16Arc, 0x8005, 0x0000, true, 0x0000},     {ChecksumCrc16Dnp, 0x3D65, 0x0000, true, 0xFFFF},
        {ChecksumCrc16Genibus, 0x1021, 0xFFFF, false, 0xFFFF}, {ChecksumCrc16IbmSdlc, 0x1021, 0xFFFF, true, 0xFFFF},
        {ChecksumCrc16Kermit, 0x1021, 0x0000, true, 0x0000},   {ChecksumCrc16MaximDow, 0x8005, 0x0000, true, 0xFFFF},
        {ChecksumCrc16Mcrf4xx, 0x1021, 0xFFFF, true, 0x0000},  {ChecksumCrc16Modbus, 0x8005, 0xFFFF, true, 0x0000},
        {ChecksumCrc16SpiFujitsu, 0x1021, 0x1D0F, false, 0},   {ChecksumCrc16T10Dif, 0x8BB7, 0x0000, false, 0x0000},
        {ChecksumCrc16Umts, 0x8005, 0x0000, false, 0x0000},    {ChecksumCrc16Usb, 0x8005, 0xFFFF, true, 0xFFFF},
        {ChecksumCrc16Xmodem, 0x1021, 0x0000, false, 0x0000},
    };
    // gtest's seed makes a failing round repeatable; it is printed with the failure. Inputs are 0
    // to 299 random bytes, fed in pieces of 7.
    const unsigned seed = ::testing::UnitTest::GetInstance()->random_seed();
    std::mt19937 random(seed);
    for (int round = 0; round < 20; ++round) {
        std::vector<uint8_t> bytes(random() % 300);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        const std::string input(bytes.begin(), bytes.end());
        for (const Crc16Definition& d : definitions)
            EXPECT_EQ(feedInPieces(d.id, input, 7), crc16BitByBit(d, bytes))
                << checksumName(d.id) << ", seed " << seed << ", round " << round;
    }
}

TEST(ChecksumCrc32c, InstructionAndTableAgreeAtEveryAlignmentAndLength)
{
    std::vector<uint8_t> bytes(4096 + 64);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 7));
    // Starts at offsets 0, 1, 3 and 7 shift the data off 8-byte alignment. Lengths of 0, 1, 7, 8,
    // 9 and 63 cover tails shorter than a word and a block; 4096 covers a long run.
    for (size_t offset : {0, 1, 3, 7})
        for (size_t length : {0, 1, 7, 8, 9, 63, 4096}) {
            const uint8_t* data = bytes.data() + offset;
            EXPECT_EQ(checksum::detail::crc32cHardware(0, data, length), checksum::detail::crc32cTable(0, data, length))
                << offset << "+" << length;
            // Chained in two pieces as one run.
            const uint32_t first = checksum::detail::crc32cTable(0, data, length / 2);
            EXPECT_EQ(checksum::detail::crc32cHardware(first, data + length / 2, length - length / 2),
                      checksum::detail::crc32cTable(0, data, length));
        }
}

TEST(ChecksumDigests, ModernDigestsOfOneMillionLettersA)
{
    // The long-message examples of FIPS 180-4 and FIPS 202, fed across block borders.
    const std::string input(1000000, 'a');
    EXPECT_EQ(feedInPieces(ChecksumSha256, input, 4099),
              "CDC76E5C9914FB9281A1C7E284D73E67F1809A48A497200E046D39CCC7112CD0");
    EXPECT_EQ(feedInPieces(ChecksumSha512, input, 4099),
              "E718483D0CE769644E2E42C7BC15B4638E1F98B13B2044285632A803AFA973EBDE0FF244877EA60A4CB0432CE577C31B"
              "EB009C5C2C49AA2E4EADB217AD8CC09B");
    EXPECT_EQ(feedInPieces(ChecksumSha3_256, input, 4099),
              "5C8875AE474A3634BA4FD55EC85BFFD661F32ACA75C6D699D0CDCB6C115891C1");
}

// Only the four sum algorithms (the id range Sum8..Sum64) have an empty description; every other
// id needs a non-empty one.
TEST(ChecksumFactory, EveryNameHasADescriptionExceptTheSums)
{
    for (int32_t id = 0; id < ChecksumCount; ++id) {
        const bool sum = id >= ChecksumSum8 && id <= ChecksumSum64;
        EXPECT_EQ(checksumDescription(id).empty(), sum) << checksumName(id);
    }
}

TEST(ChecksumFactory, MakesEveryListedAlgorithmAndNothingElse)
{
    // Every id below ChecksumCount must yield an object reporting that same id; -1 and
    // ChecksumCount yield null.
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
    // The classic eleven names in id order, spelled exactly as checksumName returns them.
    const std::vector<std::string> names = {"CRC16", "CRC16/CCITT", "CRC32", "MD2", "MD4", "MD5", "SHA1",
        "Checksum(8bit)", "Checksum(16bit)", "Checksum(32bit)", "Checksum(64bit)"};
    for (int32_t id = 0; id < ChecksumClassicCount; ++id) {
        EXPECT_EQ(checksumName(id), names[static_cast<size_t>(id)]);
        EXPECT_EQ(checksumIdOfName(names[static_cast<size_t>(id)]), id);
    }
    // Lookup ignores case, but "SHA-1" is not the classic name "SHA1", so it and the empty text
    // give -1. An out-of-range id has an empty name.
    EXPECT_EQ(checksumIdOfName("crc16/ccitt"), ChecksumCrc16Ccitt);
    EXPECT_EQ(checksumIdOfName("checksum(64BIT)"), ChecksumSum64);
    EXPECT_EQ(checksumIdOfName("SHA-1"), -1);
    EXPECT_EQ(checksumIdOfName(""), -1);
    EXPECT_EQ(checksumName(ChecksumCount), "");
    // The classic eleven come first, so remembered list positions keep meaning them.
    EXPECT_EQ(ChecksumClassicCount, 11);
    // The later algorithms are found by their hyphenated names, also regardless of case.
    EXPECT_EQ(checksumIdOfName("sha-256"), ChecksumSha256);
    EXPECT_EQ(checksumIdOfName("crc-16/modbus"), ChecksumCrc16Modbus);
    EXPECT_EQ(checksumIdOfName("blake2b-512"), ChecksumBlake2b512);
}

}  // namespace
