// own
#include "cli/commands.h"
#include "cli/documentfile.h"
#include "cli/options.h"
#include "cli/samefile.h"
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/searchengine.h"

// standard
#include <cinttypes>
#include <cstdio>

namespace cli {

// Implements the replace command for one file. It takes the pattern and replacement options, then
// --all, --in-place, --backup and -o, opens FILE into a HexEditModel and lets a SearchEngine make
// the change inside the model. Only after at least one replacement does it set the global backup
// settings and save through the model's save path, either to OUT or over FILE. The count is
// printed only once the save has succeeded, and a search that finds nothing prints 0.
const char* const replaceUsage =
    "Usage: dravik-cli replace PATTERN (--with-hex HEX | --with-text TEXT) [--all]\n"
    "                          (-o OUT | --in-place) [--backup] FILE\n"
    "PATTERN as for find (--hex, --text, --value). Without --all replaces the first match from\n"
    "offset 0; with --all every match, as one edit. --with-text is written in the pattern's\n"
    "encoding (Unicode for --encoding both; the code page for hex and value patterns); an empty\n"
    "replacement deletes the matches. The result is saved through the editor's save path to OUT,\n"
    "or over FILE (with a FILE.bak copy first when --backup is given).\n"
    "Prints the number of replacements. Exit status 1 when nothing was found or saving failed.\n";

int runReplace(const Arguments& given)
{
    Arguments args = given;
    ReplaceOptions replace;
    std::string error;
    if (!takeReplaceOptions(args, replace, error))
        return usageError(error);
    OptionScanner scanner(args);
    const bool all = scanner.flag("--all");
    const bool inPlace = scanner.flag("--in-place");
    const bool backup = scanner.flag("--backup");
    const std::optional<std::string> out = scanner.value("-o");
    const std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 1)
        return usageError("replace takes one FILE");
    // Exactly one destination is allowed: passing both -o and --in-place, or neither, makes
    // inPlace equal out.has_value(), and the command is refused.
    if (inPlace == out.has_value())
        return usageError("give -o OUT or --in-place");
    // An output that is the input file under another name is refused before the document is
    // opened.
    if (out && isSameFile(files[0], *out))
        return refuseOutputOnInput(files[0], *out);

    HexEditModel model;
    if (const int status = openDocumentFile(model, files[0]); status != ExitSuccess)
        return status;
    SearchEngine engine(model);
    engine.setWrapQuestion(silentWrapQuestion());
    int64_t replaced = 0;
    if (all) {
        JobStatus status;
        HeadlessJobRunner runner(status);
        // All matches are replaced as one job on the runner. If the runner fails, the command
        // returns before any save, so FILE keeps its contents.
        replaced = engine.replaceAll(replace.pattern.pattern, replace.replacement, runner);
        if (runner.failed())
            return ExitFailed;  // nothing is saved
    } else {
        // The position is put at offset 0 so that replaceNext, searching Down, finds the first
        // match from the start of the file.
        model.clickAt(0);
        replaced = engine.replaceNext(replace.pattern.pattern, replace.replacement, SearchEngine::Down) ? 1 : 0;
    }
    // When nothing is found, 0 is printed and the command exits with 1 without saving.
    if (replaced == 0) {
        std::printf("0\n");
        return ExitFailed;
    }
    GlobalSettings& settings = globalSettings();
    // The save reads these global settings: a backup copy only with --backup, and never a question
    // about it.
    settings.generateBackup = backup ? 1 : 0;
    settings.promptForBackup = 0;
    // The count is what the file now holds: none when the save failed.
    if (!showResult(model.saveTo(inPlace ? files[0] : *out, cliSaveOptions())))
        return failure("cannot save " + (inPlace ? files[0] : *out));
    std::printf("%" PRId64 "\n", replaced);
    return ExitSuccess;
}

}  // namespace cli
