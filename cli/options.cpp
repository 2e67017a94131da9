// own
#include "cli/options.h"
#include "cli/printedname.h"
#include "settings/showmessage.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"
#include "resources/stringtable.h"

// standard
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace cli {

// Accepts "0x10" as 16 and "-5" as -5. "0x" alone is too short for the hex branch, so strtoll
// stops at 'x' and the text is refused.
std::optional<int64_t> parseNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long value;
    // Digits after the prefix go through strtoull. A sign or an empty digit run leaves end at a
    // character that is not the terminator, which the check below rejects.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        unsigned long long u = std::strtoull(text.c_str() + 2, &end, 16);
        // Hex beyond INT64_MAX is refused. This includes strtoull's overflow result ULLONG_MAX.
        if (u > static_cast<unsigned long long>(INT64_MAX))
            return std::nullopt;
        value = static_cast<long long>(u);
    } else {
        value = std::strtoll(text.c_str(), &end, 10);
    }
    // errno catches overflow, *end catches trailing junk, and end == text catches input with no
    // digits at all.
    if (errno != 0 || end == nullptr || *end != '\0' || end == text.c_str())
        return std::nullopt;
    return static_cast<int64_t>(value);
}

bool OptionScanner::flag(const std::string& name)
{
    for (auto it = m_args.begin(); it != m_args.end(); ++it) {
        if (*it == name) {
            // Only the first occurrence is removed, so a repeated flag stays behind for
            // positional() to find.
            m_args.erase(it);
            return true;
        }
    }
    return false;
}

std::optional<std::string> OptionScanner::value(const std::string& name)
{
    for (auto it = m_args.begin(); it != m_args.end(); ++it) {
        if (*it != name)
            continue;
        if (it + 1 == m_args.end()) {
            m_error = name + " needs a value";
            // The dangling name is dropped so that positional() does not report it a second time
            // as an unknown option.
            m_args.erase(it);
            return std::nullopt;
        }
        std::string result = *(it + 1);
        m_args.erase(it, it + 2);
        return result;
    }
    return std::nullopt;
}

std::optional<int64_t> OptionScanner::number(const std::string& name)
{
    std::optional<std::string> text = value(name);
    if (!text)
        return std::nullopt;
    std::optional<int64_t> parsed = parseNumber(*text);
    if (!parsed)
        m_error = name + ": not a number: " + *text;
    return parsed;
}

std::vector<std::string> OptionScanner::positional()
{
    for (const std::string& arg : m_args) {
        // Only args longer than "--" count, so "--" itself and single-dash args pass through. The
        // first error found is kept.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0 && m_error.empty())
            m_error = "unknown option " + arg;
    }
    return m_args;
}

int usageError(const std::string& message)
{
    std::fprintf(stderr, "dravik-cli: %s\n", message.c_str());
    return ExitUsage;
}

int failure(const std::string& message)
{
    std::fprintf(stderr, "dravik-cli: %s\n", message.c_str());
    return ExitFailed;
}

int readFailure(const std::string& path)
{
    return failure(formatStringId(msg::CannotOpenFile, printedName(path).c_str()));
}

SaveOptions cliSaveOptions()
{
    SaveOptions options;
    options.largeDocumentConfirmed = true;
    return options;
}

namespace {

class CliMessageSink : public MessageSink {
public:
    int show(const std::string& title, const std::string& text, unsigned flags) override
    {
        std::fprintf(stderr, "dravik-cli: %s: %s\n", title.c_str(), text.c_str());
        // The low four bits of flags select the button set; an Ok-only message needs no answer.
        unsigned buttons = flags & 0xF;
        if (buttons == MsgOk)
            return MsgResultOk;
        auto it = m_answers.find(text);
        if (it != m_answers.end())
            return it->second;
        // With no registered answer, the reply is the one that changes nothing.
        return (buttons == MsgYesNo) ? MsgResultNo : MsgResultCancel;
    }

    std::map<std::string, int> m_answers;
};

CliMessageSink& cliSink()
{
    static CliMessageSink sink;
    return sink;
}

}  // namespace

void installMessageSink()
{
    // Keyed by the loaded text, so the language must already be applied when this runs, which main
    // does first.
    answerQuestion(msg::LargeDocumentSave, MsgResultYes);
    answerQuestion(msg::InvalidHexPasteAsText, MsgResultNo);
    setMessageSink(&cliSink());
}

void answerQuestion(int stringId, int result) { cliSink().m_answers[loadString(stringId)] = result; }

bool writeFileAtomically(const std::string& path, const std::string& data)
{
    return platform::replaceFileContents(path, data);
}

}  // namespace cli
