// own
#include "cli/commands.h"
#include "cli/documentfile.h"
#include "cli/options.h"
#include "core/documentreader.h"
#include "core/hexeditmodel.h"
#include "stats/bytehistogram.h"

// standard
#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace cli {

// Implements the stats command. It opens FILE as an editor document, checks the optional offset
// and length against the document size and feeds the range to ByteHistogram through a ReadBytes
// callback over a DocumentReader. Without --blocks, one histogram of the whole range is printed;
// with --blocks, a fresh histogram is counted and printed for each block. A read failure in either
// printer becomes readFailure for FILE, while bad options exit through usageError.
const char* const statsUsage =
    "Usage: dravik-cli stats FILE [--offset N] [--length N] [--blocks SIZE]\n"
    "The byte statistics of FILE (or of the range from --offset, --length bytes long), as the\n"
    "statistics pane shows them. Prints \"entropy<TAB>E\" (bits per byte, six decimals) and\n"
    "\"bytes<TAB>N\", then \"XX<TAB>COUNT\" for every byte value that occurs (two hexadecimal\n"
    "digits, ascending).\n"
    "With --blocks SIZE instead one line per block of SIZE bytes (the last may be shorter):\n"
    "OFFSET<TAB>ENTROPY<TAB>ZERO<TAB>PRINTABLE, the decimal offset, the entropy and the shares of\n"
    "0x00 bytes and of printable ASCII (0x20-0x7E), six decimals each.\n"
    "Exit status: 0 success, 1 the file could not be read, 2 bad usage or input.\n";

namespace {

int printHistogram(const ReadBytes& read, int64_t start, int64_t count)
{
    ByteHistogram histogram;
    // A false result from countRange means a read failed, so nothing of the histogram is printed.
    if (!countRange(read, start, count, histogram))
        return ExitFailed;
    std::printf("entropy\t%.6f\n", histogram.entropy());
    std::printf("bytes\t%" PRId64 "\n", static_cast<int64_t>(histogram.total()));
    // Walking the values from 0 to 255 gives ascending output, and values with a count of zero are
    // left out.
    for (int value = 0; value < 256; ++value) {
        if (histogram.count(value) != 0)
            std::printf("%02X\t%" PRIu64 "\n", value, histogram.count(value));
    }
    return ExitSuccess;
}

int printBlocks(const ReadBytes& read, int64_t start, int64_t count, int64_t blockSize)
{
    // Blocks are cut from the range start, not from offset 0. For example, a count of 10 with a
    // block size of 4 gives blocks of 4, 4 and 2 bytes at start, start+4 and start+8. A count of 0
    // prints no lines and succeeds.
    for (int64_t done = 0; done < count; done += blockSize) {
        const int64_t length = std::min(blockSize, count - done);
        ByteHistogram block;
        // Each block is counted into its own new histogram, so a block's figures never include
        // earlier blocks.
        if (!countRange(read, start + done, length, block))
            return ExitFailed;
        std::printf("%" PRId64 "\t%.6f\t%.6f\t%.6f\n", start + done, block.entropy(), block.zeroShare(),
                    block.printableShare());
    }
    return ExitSuccess;
}

}  // namespace

int runStats(const Arguments& args)
{
    OptionScanner scanner(args);
    std::optional<int64_t> offset = scanner.number("--offset");
    std::optional<int64_t> length = scanner.number("--length");
    std::optional<int64_t> blocks = scanner.number("--blocks");
    std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 1)
        return usageError("stats takes one FILE");
    // A block size of 0 would never advance the block loop, so any size below 1 is refused.
    if (blocks && *blocks < 1)
        return usageError("--blocks needs a size of at least 1");

    HexEditModel model;
    if (const int status = openDocumentFile(model, files[0]); status != ExitSuccess)
        return status;
    const DocumentReader reader(model);
    const int64_t size = reader.size();
    const int64_t start = offset.value_or(0);
    // A start equal to size is allowed and leaves an empty range.
    if (start < 0 || start > size)
        return usageError("--offset is outside the file");
    // Without --length the range runs to the end; for example, a size of 100 with --offset 40
    // gives 60 bytes.
    const int64_t count = length.value_or(size - start);
    if (count < 0 || count > size - start)
        return usageError("--length runs past the end of the file");

    // Adapts the reader to the callback shape the printers use: destination, byte count, then
    // offset.
    const ReadBytes read = [&reader](uint8_t* dest, int64_t n, int64_t at) { return reader.read(dest, n, at); };
    const int status = blocks ? printBlocks(read, start, count, *blocks) : printHistogram(read, start, count);
    if (status != ExitSuccess)
        return readFailure(files[0]);
    return ExitSuccess;
}

}  // namespace cli
