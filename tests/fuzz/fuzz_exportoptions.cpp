// libFuzzer target: the export options as global.ini remembers them and as
// the export pages' fields read them. Whatever the file and the fields hold,
// the options keep the pages' rules (bytes per line 1 to 255 and a multiple
// of the unit, a unit from the kind's list, a name of at most 127 bytes), the
// values a page stores read back as the same options, and the export of a
// small document under them is written whole.

// own
#include "checksum/memorybytesource.h"
#include "export/exportdialogmodel.h"
#include "export/exportwriter.h"
#include "settings/profilefile.h"
#include "tests/fuzz/fuzzsupport.h"

// standard
#include <string>
#include <vector>

namespace {

void checkRules(const ExportOptions& options)
{
    FUZZ_CHECK(options.bytesPerLine >= 1 && options.bytesPerLine <= 255);
    FUZZ_CHECK(options.unit == 1 || options.unit == 2 || options.unit == 4 || options.unit == 8
               || (options.kind == ExportTextDump && options.unit == 16));
    FUZZ_CHECK(options.bytesPerLine % options.unit == 0);
    FUZZ_CHECK(options.name.size() <= 127);
    FUZZ_CHECK(options.byteOrder == 0 || options.byteOrder == 1);
}

bool sameOptions(const ExportOptions& a, const ExportOptions& b)
{
    return a.kind == b.kind && a.bytesPerLine == b.bytesPerLine && a.unit == b.unit && a.name == b.name
           && a.crlf == b.crlf && a.byteOrder == b.byteOrder;
}

}  // namespace

// Input: a choice byte, the line text, the name (each up to a zero byte), a
// few document bytes (up to a zero byte), then global.ini.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.byte();
    ExportPageFields fields;
    fields.lineText = input.part();
    fields.name = input.part();
    fields.group = static_cast<int8_t>(input.byte());
    fields.order = static_cast<int8_t>(input.byte());
    fields.crlf = (choice & 8) != 0;
    const std::string document = input.part();
    CProfileFile profile(fuzzFile("global.ini", input.rest()));
    const ExportDialogModel model(&profile);

    model.startPage();
    model.storedPath();
    const int page = choice % ExportPageCount;
    const ExportPageFields stored = model.pageFields(page);
    checkRules(model.applyPage(page, stored));
    for (ExportKind kind : {ExportCSource, ExportJavaSource})
        checkRules(model.clipboardOptions(kind));

    // What a page stores reads back as the options it gave.
    const ExportOptions applied = model.applyPage(page, fields);
    checkRules(applied);
    checkRules(applied.normalized());
    FUZZ_CHECK(sameOptions(applied.normalized(), applied));
    FUZZ_CHECK(sameOptions(model.applyPage(page, model.pageFields(page)), applied));
    if (page != ExportPageText)
        FUZZ_CHECK(sameOptions(model.clipboardOptions(static_cast<ExportKind>(page)), applied));

    ExportSettings settings;
    settings.offsetDigits = (choice & 16) != 0 ? 16 : 8;
    settings.offsetInHex = (choice & 32) != 0;
    settings.textSet = (choice >> 6) & 1;
    settings.lastOffset = static_cast<int64_t>(document.size());
    MemoryByteSource source(document, document.size() > 2 ? std::vector<int64_t>{1} : std::vector<int64_t>{});
    const ExportRange range = exportRangeOf(applied, static_cast<int64_t>(document.size()), 0,
                                            static_cast<int64_t>(document.size()) - 1);
    const std::string text = exportToText(source, applied, settings, range, 0);
    FUZZ_CHECK(!text.empty());
    FUZZ_CHECK(exportToText(source, applied, settings, range, 0) == text);
    return 0;
}
