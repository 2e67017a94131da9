// own
#include "checksum/checksumalgorithm.h"
#include "checksum/checksumjob.h"
#include "checksum/modelbytesource.h"
#include "cli/commands.h"
#include "cli/documentfile.h"
#include "cli/options.h"
#include "core/hexeditmodel.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"

// standard
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

namespace cli {

const char* const checksumUsage =
    "Usage: dravik-cli checksum [-a LIST] [--offset N] [--length N] FILE\n"
    "Computes checksums and digests of FILE (or of the range from --offset, --length bytes long)\n"
    "in one pass, as the checksum command does.\n"
    "LIST: comma-separated names, case-insensitive; without -a the eleven classic ones.\n"
    "  Classic: CRC16, CRC16/CCITT, CRC32, MD2, MD4, MD5, SHA1, Checksum(8bit), Checksum(16bit),\n"
    "    Checksum(32bit), Checksum(64bit)\n"
    "  Digests: SHA-224, SHA-256, SHA-384, SHA-512, SHA3-256, SHA3-512, BLAKE2b-512\n"
    "  CRCs: CRC-32C, CRC-16/ARC, CRC-16/DNP, CRC-16/GENIBUS, CRC-16/IBM-SDLC, CRC-16/KERMIT,\n"
    "    CRC-16/MAXIM-DOW, CRC-16/MCRF4XX, CRC-16/MODBUS, CRC-16/SPI-FUJITSU, CRC-16/T10-DIF,\n"
    "    CRC-16/UMTS, CRC-16/USB, CRC-16/XMODEM\n"
    "CRC16 is polynomial 0x1021 from FFFF with each byte shifted in at the low end and no\n"
    "flushing zeros (no catalogue CRC-16); CRC16/CCITT is CRC-16/IBM-3740, CRC32 CRC-32/ISO-HDLC.\n"
    "Prints one line per algorithm in that order: NAME, two blanks, RESULT.\n";

namespace {

// Large enough that a read costs little beside the bytes it copies, small
// enough that the block is still in the cache when the algorithms read it.
constexpr int64_t kReadBlock = int64_t{1} << 20;

// The chosen identifiers in identifier order, or an error text.
bool parseAlgorithmList(const std::string& list, std::vector<int32_t>& ids, std::string& error)
{
    // Each identifier has one flag, so a name given twice is listed once. The ids come out in
    // identifier order whatever order the names were given in, and that order is the order of the
    // printed lines.
    std::vector<bool> chosen(ChecksumCount, false);
    std::stringstream parts(list);
    std::string name;
    bool any = false;
    // getline splits on commas only, so blanks around a name are passed to checksumIdOfName as
    // they stand. An empty LIST yields no part at all, which leaves any false.
    while (std::getline(parts, name, ',')) {
        int32_t id = checksumIdOfName(name);
        if (id < 0) {
            // The first unknown name ends the parse. ids may already hold nothing, since it is
            // filled only after every name has been checked.
            error = "unknown algorithm '" + name + "'";
            return false;
        }
        chosen[static_cast<size_t>(id)] = true;
        any = true;
    }
    if (!any) {
        error = "-a needs at least one algorithm name";
        return false;
    }
    for (int32_t id = 0; id < ChecksumCount; ++id) {
        if (chosen[static_cast<size_t>(id)])
            ids.push_back(id);
    }
    return true;
}

}  // namespace

int runChecksum(const Arguments& args)
{
    OptionScanner scanner(args);
    std::optional<std::string> list = scanner.value("-a");
    std::optional<int64_t> offset = scanner.number("--offset");
    std::optional<int64_t> length = scanner.number("--length");
    std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 1)
        return usageError("checksum takes one FILE");

    std::vector<int32_t> ids;
    if (list) {
        std::string error;
        if (!parseAlgorithmList(*list, ids, error))
            return usageError(error);
    } else {
        // Scripts written for the classic eleven keep their output.
        for (int32_t id = 0; id < ChecksumClassicCount; ++id)
            ids.push_back(id);
    }

    HexEditModel model;
    if (const int status = openDocumentFile(model, files[0]); status != ExitSuccess)
        return status;
    ModelByteSource source(model);
    // Ranges are checked against the document's size after opening. start may equal size, which
    // gives an empty range. Without --length the count runs to the end: with size 100 and offset
    // 30, it is 70.
    int64_t size = source.size();
    int64_t start = offset.value_or(0);
    if (start < 0 || start > size)
        return usageError("--offset is outside the file");
    int64_t count = length.value_or(size - start);
    if (count < 0 || count > size - start)
        return usageError("--length runs past the end of the file");

    JobStatus status;
    HeadlessJobRunner runner(status);
    // The job runs only for a non-empty document. An offset equal to a non-zero size still runs it
    // with count 0. With size 0, the texts are filled below without reading.
    ChecksumJobResult result = size > 0 ? runChecksumJob(runner, source, ids, start, count, kReadBlock) : ChecksumJobResult();
    // The editor offers no checksum of an empty document; a script asking
    // for one gets the digests of zero bytes, as md5sum prints them.
    if (size == 0) {
        for (int32_t id : ids) {
            std::unique_ptr<ChecksumAlgorithm> algorithm = CreateChecksum(id);
            // When CreateChecksum returns null, an empty text is pushed so texts[i] stays paired
            // with ids[i] for the printing loop.
            result.texts.push_back(algorithm ? algorithm->GetText() : std::string());
        }
    }
    // Any outcome but Completed reports a read failure for the file and prints no partial results.
    if (result.outcome != ChecksumOutcome::Completed)
        return readFailure(files[0]);
    for (size_t i = 0; i < ids.size(); ++i)
        std::printf("%s  %s\n", checksumName(ids[i]).c_str(), result.texts[i].c_str());
    return ExitSuccess;
}

}  // namespace cli
