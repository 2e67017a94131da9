// libFuzzer target: the edit scripts of dravik-cli edit, run as the command
// runs them (every line checked first, then run against a small document,
// saved to a new file or printed). Any script ends with a status and a
// malformed one changes nothing: the document file is as it was unless the
// script itself saved it.

// own
#include "app/frame/globalcfg.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "tests/fuzz/fuzzsupport.h"

// standard
#include <cstdio>
#include <string>

namespace {

void setUpOnce()
{
    static const bool done = [] {
        fuzzFolder();
        configureGlobalCfg("", false);
        globalCfg();
        cli::installMessageSink();
        // The printed bytes are not what is checked; keep them off the log.
        return std::freopen("/dev/null", "w", stdout) != nullptr;
    }();
    (void)done;
}

}  // namespace

// Input: a choice byte, the document's bytes (up to a zero byte), then the script.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUpOnce();
    FuzzInput input(data, size);
    const uint8_t choice = input.byte();
    const std::string document = input.part();
    const std::string script = input.rest();
    const std::string file = fuzzFile("document.bin", document);
    const std::string scriptFile = fuzzFile("script.txt", script);
    cli::Arguments args{file, "--script", scriptFile};
    if ((choice & 1) != 0)
        args.insert(args.end(), {"-o", fuzzFolder() + "/out.bin"});
    else
        args.push_back("--print");
    const int status = cli::runEdit(args);
    FUZZ_CHECK(status == cli::ExitSuccess || status == cli::ExitFailed || status == cli::ExitUsage);
    if (script.find("save") == std::string::npos)
        FUZZ_CHECK(readWholeFile(file) == document);
    return 0;
}
