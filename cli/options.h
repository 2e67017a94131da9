#pragma once
// Helpers shared by the subcommands: number parsing, option scanning, and
// writing an output file so that a failure never leaves half of it.

// own
#include "cli/command.h"
#include "core/saveoptions.h"

// standard
#include <cstdint>
#include <optional>
#include <string>

namespace cli {

// Decimal, or hexadecimal with a 0x prefix; an optional leading '-' for decimal.
std::optional<int64_t> parseNumber(const std::string& text);

// Scans arguments: options by name (with or without a value), the rest positional.
class OptionScanner {
public:
    explicit OptionScanner(const Arguments& args) : m_args(args) {}
    // Removes "--name" and returns true when present.
    bool flag(const std::string& name);
    // Removes "--name VALUE" and returns VALUE; error() is set when the value is missing.
    std::optional<std::string> value(const std::string& name);
    // Like value(), as a number; error() is set when it is not one.
    std::optional<int64_t> number(const std::string& name);
    // What is left, in order. An argument starting with "--" left over is an error.
    std::vector<std::string> positional();
    const std::string& error() const { return m_error; }
    bool ok() const { return m_error.empty(); }

private:
    Arguments m_args;
    std::string m_error;
};

// Reports bad usage on stderr ("dravik-cli: <message>") and returns ExitUsage.
int usageError(const std::string& message);
// Reports a failure on stderr and returns ExitFailed.
int failure(const std::string& message);
// A job that could not read its input to the end (another program cut the
// file short meanwhile): the program's message for a file it could not
// read, naming it, on stderr; returns ExitFailed.
int readFailure(const std::string& path);

// The answers dravik-cli gives to a save's questions: no backup question is
// asked (the --backup flags set the settings), and a large document is saved.
SaveOptions cliSaveOptions();

// dravik-cli's message sink (installed by main): every ShowMessage is printed
// on stderr as "dravik-cli: <title>: <text>", and a question is answered
// without asking - with the answer registered for its text, else the answer
// that changes nothing (Cancel, or No when there is no Cancel). Preset: the
// large-document question (61495) is answered Yes, the ASCII fallback of an
// invalid hexadecimal paste (61449) No.
void installMessageSink();
// Registers the answer to the question whose text is string stringId.
void answerQuestion(int stringId, int result);

// Writes data to path through a new file in the same folder, renamed into
// place after it was flushed (platform::replaceFileContents: a link is
// followed, a folder, FIFO or device refused). Returns false (and removes
// the new file) on any failure.
bool writeFileAtomically(const std::string& path, const std::string& data);

}  // namespace cli
