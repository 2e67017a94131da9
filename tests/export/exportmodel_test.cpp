// Export over a real edited document.

// own
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"
#include "export/exportwriter.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

namespace {

// Inserts one byte into a 40-byte document of repeating letters, then dumps the edited model
// through ModelByteSource. It checks that lines break at the insertion's piece borders: five
// bytes, then the inserted byte alone, then 16-byte lines resuming at offset 6.
TEST(ExportOfADocument, InsertedByteCutsTheLinesAroundIt)
{
    TempDir dir;
    std::vector<uint8_t> bytes(40);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(0x41 + i % 26);
    HexEditModel model;
    ASSERT_TRUE(model.openSource(dir.write("doc.bin", bytes)));
    // Inserting 0x2A at offset 5 moves every original byte from the sixth on up by one, so the
    // document becomes 41 bytes.
    model.addAction(EditKind::Insert, 5, {0x2A}, 0);
    ModelByteSource source(model);

    ExportOptions options;  // text dump, 16 bytes a line, unit 1
    options.crlf = true;    // the text page's CR LF line ends
    std::string text = exportToText(source, options, ExportSettings{}, {0, source.size()}, 0);
    // Skips the banner, which ends at the first blank CR LF line.
    std::string body = text.substr(text.find("\r\n\r\n") + 4);
    EXPECT_EQ(body,
              "00000000\t41 42 43 44 45 " + std::string(33, ' ') + "\tABCDE" + std::string(11, ' ') + "\r\n"
              "00000005\t2A " + std::string(45, ' ') + "\t*" + std::string(15, ' ') + "\r\n"
              "00000006\t46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 \tFGHIJKLMNOPQRSTU\r\n"
              "00000016\t56 57 58 59 5A 41 42 43 44 45 46 47 48 49 4A 4B \tVWXYZABCDEFGHIJK\r\n"
              "00000026\t4C 4D 4E " + std::string(39, ' ') + "\tLMN" + std::string(13, ' ') + "\r\n");
}

}  // namespace
