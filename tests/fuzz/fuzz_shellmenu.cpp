// libFuzzer target: the desktop files the context-menu setting writes, for any
// path of the helper program. Read back the way the file managers read them
// (a desktop entry's Exec key: the key file's string escapes, then the Exec
// quoting and "%%"; a Nemo action's Exec and a script's exec line: split as a
// POSIX shell splits words), every command's first word is the path itself,
// and every file carries the marker that later lets it be removed.

// own
#include "desktop/shellmenu.h"
#include "tests/fuzz/fuzzsupport.h"

// standard
#include <optional>
#include <string>
#include <vector>

namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The values of every "Exec=" line of a key file, string escapes undone.
std::vector<std::string> execValues(const std::string& content)
{
    std::vector<std::string> values;
    size_t at = 0;
    while ((at = content.find("\nExec=", at)) != std::string::npos) {
        at += 6;
        const size_t end = content.find('\n', at);
        const std::string raw = content.substr(at, end - at);
        std::string value;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const char next = raw[++i];
            value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        }
        values.push_back(value);
    }
    return values;
}

// The first argument of a desktop entry's Exec value.
std::optional<std::string> firstExecArgument(const std::string& exec)
{
    std::string word;
    size_t i = 0;
    if (exec.empty() || exec[0] != '"')
        return std::nullopt;
    for (i = 1; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size())
            ++i;
        else if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%')
            ++i;
        word += exec[i];
    }
    if (i == exec.size() || (i + 1 < exec.size() && exec[i + 1] != ' '))
        return std::nullopt;
    return word;
}

// The first word of a shell command line: single quotes, double quotes and
// backslashes as a POSIX shell reads them.
std::optional<std::string> firstShellWord(const std::string& line)
{
    std::string word;
    size_t i = 0;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\n') {
        const char c = line[i++];
        if (c == '\'') {
            const size_t close = line.find('\'', i);
            if (close == std::string::npos)
                return std::nullopt;
            word += line.substr(i, close - i);
            i = close + 1;
        } else if (c == '\\' && i < line.size()) {
            word += line[i++];
        } else if (c == '"' || c == '$' || c == '`' || c == ';' || c == '&' || c == '|') {
            return std::nullopt;  // never written for the path
        } else {
            word += c;
        }
    }
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const UiLanguage language = input.flag() ? UiLanguage::English : UiLanguage::Chinese;
    const std::string program = "/" + input.part();
    desktop::ShellMenuPlaces places;
    places.dataHome = fuzzFolder() + "/data";
    places.configHome = fuzzFolder() + "/config";
    const std::vector<desktop::ShellMenuFile> files = desktop::shellMenuFiles(program, places, language);
    FUZZ_CHECK(!files.empty());
    for (const desktop::ShellMenuFile& file : files) {
        FUZZ_CHECK(file.path.rfind(places.dataHome + "/", 0) == 0 || file.path.rfind(places.configHome + "/", 0) == 0);
        FUZZ_CHECK(file.content.find(desktop::kShellMenuMarker) != std::string::npos);
        if (endsWith(file.path, ".desktop")) {
            const std::vector<std::string> execs = execValues(file.content);
            FUZZ_CHECK(!execs.empty());
            for (const std::string& exec : execs) {
                const std::optional<std::string> first = firstExecArgument(exec);
                FUZZ_CHECK(first && *first == program);
            }
        } else if (endsWith(file.path, ".nemo_action")) {
            const std::vector<std::string> execs = execValues(file.content);
            FUZZ_CHECK(execs.size() == 1);
            const std::optional<std::string> first = firstShellWord(execs[0]);
            FUZZ_CHECK(first && *first == program);
        } else {
            const size_t exec = file.content.find("\nexec ");
            FUZZ_CHECK(exec != std::string::npos);
            const std::optional<std::string> first = firstShellWord(file.content.substr(exec + 6));
            FUZZ_CHECK(first && *first == program);
        }
    }
    return 0;
}
