// dravik-cli edit: runs an edit script through the editor's document model,
// then saves the result through the editor's save path or prints it.

// own
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/samefile.h"
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "settings/globalsettings.h"
#include "settings/showmessage.h"
#include "operations/operationtable.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "resources/stringtable.h"
#include "jobs/headlessjobrunner.h"
#include "jobs/jobstatus.h"
#include "search/searchengine.h"

// standard
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace cli {

const char* const editUsage =
    "Usage: dravik-cli edit FILE [--script SCRIPT|-] (-o OUT | --in-place | --print)\n"
    "                      [--on-change save|discard|cancel] [--backup]\n"
    "Runs an edit script (default: stdin) through the editor's model, then saves the\n"
    "result to OUT or in place, or prints the edited bytes in hexadecimal (two\n"
    "capital digits per byte, blank-separated, 16 bytes a line).\n"
    "Script commands, one a line ('#' starts a comment line):\n"
    "  insert-mode on|off    column hex|text    caret N    select A B\n"
    "  type TEXT    commit    backspace    delete    undo    redo    save\n"
    "  op NAME TYPE [OPERAND] [big] [all]\n"
    "     NAME: add sub mul div mod and or xor shl shr rol ror not swap neg max min\n"
    "           invcase lower upper; TYPE: u8 u16 u32 u64 i8 i16 i32 i64 f32 f64\n"
    "  replace-all FINDHEX WITHHEX\n"
    "  sector next|prev|first|last|N   (a disk document; the question before\n"
    "                                   leaving a changed sector: --on-change)\n"
    "Every line is checked before the first runs: a malformed line ends the run with\n"
    "status 2 before anything is changed or saved. A command the editor refuses ends the\n"
    "run with status 2; nothing is written after it (a save earlier in the script stays).\n";

namespace {

using namespace msg;

// Script operation names map to operation ids. m_table.find pairs an id with a type id from
// kTypeNames to find the operation, which can be absent for that type.
const std::map<std::string, int> kOperationNames = {
    {"add", OperationAdd},           {"sub", OperationSubtract},      {"mul", OperationMultiply},
    {"div", OperationDivide},        {"mod", OperationMod},           {"and", OperationAnd},
    {"or", OperationOr},             {"xor", OperationXor},           {"shl", OperationShiftLeft},
    {"shr", OperationShiftRight},    {"rol", OperationRotateLeft},    {"ror", OperationRotateRight},
    {"not", OperationInvertBits},    {"swap", OperationByteSwap},     {"neg", OperationChangeSign},
    {"max", OperationUpperLimit},    {"min", OperationLowerLimit},    {"invcase", OperationInvertCase},
    {"lower", OperationLowerCase},   {"upper", OperationUpperCase},
};

const std::map<std::string, int> kTypeNames = {
    {"u8", TypeUnsignedByte}, {"u16", TypeUnsignedShort}, {"u32", TypeUnsignedLong}, {"u64", TypeUnsignedQuad},
    {"i8", TypeSignedByte},   {"i16", TypeSignedShort},   {"i32", TypeSignedLong},   {"i64", TypeSignedQuad},
    {"f32", TypeFloat},       {"f64", TypeDouble},
};

// One script over one document. Every line is checked before any runs
// (check), so a malformed line anywhere stops the run before a command has
// changed or saved anything; what depends on the document as it is then
// (offsets against its size) is checked when the line runs.
class EditScript {
public:
    // Check parses and checks a line without touching the model. Run does the same and then
    // changes the model.
    enum class Mode { Check, Run };

    EditScript(HexEditModel& model, const std::string& file) : m_model(model), m_file(file) {}

    // Checks or runs one line; returns an exit status (ExitSuccess to go on).
    int check(const std::string& line, int number) { return perform(line, number, Mode::Check); }
    int run(const std::string& line, int number) { return perform(line, number, Mode::Run); }

    // The line of the last save the script made (0: none).
    int savedAtLine() const { return m_savedAtLine; }

private:
    // The command word is split from the rest. rest keeps its inner spacing, minus one leading
    // blank, for type and paste, while args is rest split on whitespace. For "type  a b", rest is
    // " a b", so the second blank is typed too.
    int perform(const std::string& line, int number, Mode mode)
    {
        m_line = number;
        m_mode = mode;
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string rest;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        std::vector<std::string> args;
        std::istringstream argWords(rest);
        for (std::string word; argWords >> word;)
            args.push_back(word);

        if (command == "insert-mode")
            return insertModeCommand(args);
        if (command == "column")
            return columnCommand(args);
        if (command == "caret")
            return caretCommand(args);
        if (command == "select")
            return selectCommand(args);
        // A type line has free-form text, so the check pass accepts any type line. Everything
        // about it is checked when it runs.
        if (command == "type") {
            if (!running())
                return ExitSuccess;
            // In the hex column the text goes as it stands, as digits. In the text column it is
            // converted from UTF-8 to the editor's code page first.
            const std::string typed = m_model.caretInHex() ? rest : platform::utf8ToAnsi(rest);
            if (const std::string problem = typingPastTheSector(typed); !problem.empty())
                return refused(problem);
            m_model.typeText(typed);
            return ExitSuccess;
        }
        // This test runs in both passes, since isDisk is known before any line runs. A backspace
        // or delete in a disk script therefore fails the check pass and nothing runs.
        if ((command == "backspace" || command == "delete") && args.empty() && m_model.isDisk())
            return refused(command + ": a disk document always overwrites; bytes cannot be deleted from a sector");
        // Key commands take no arguments. With any argument they fall through to the
        // unknown-command error.
        if ((command == "commit" || command == "backspace" || command == "delete" || command == "undo"
             || command == "redo" || command == "save")
            && args.empty())
            return running() ? keyCommand(command) : ExitSuccess;
        if (command == "op")
            return operationCommand(args);
        if (command == "replace-all")
            return replaceAllCommand(args);
        if (command == "sector")
            return sectorCommand(args);
        if (command == "paste-hex" || command == "paste-text")
            return running() ? pasteCommand(command == "paste-hex", rest) : ExitSuccess;
        // insert-block is recognised but always refused, already in the check pass.
        if (command == "insert-block")
            return bad("'" + command + "' is not supported yet");
        return bad("unknown or malformed command '" + line + "'");
    }

    bool running() const { return m_mode == Mode::Run; }

    // A disk document keeps its sector's size: the editor's replace takes
    // only a replacement as long as what it replaces (and only warns,
    // changing nothing, otherwise), which a script must not pass over.
    bool replacementKeepsLength(const ReplaceOptions& replace) const
    {
        // A file document accepts any replacement length. A disk document needs the replacement as
        // long as the primary pattern and, when there is one, as long as the secondary too.
        // Finding 2 bytes and replacing them with 3 is refused.
        if (!m_model.isDisk())
            return true;
        const auto length = static_cast<int64_t>(replace.replacement.size());
        const SearchPattern& pattern = replace.pattern.pattern;
        return length == pattern.primaryLength() && (!pattern.hasSecondary() || length == pattern.secondaryLength());
    }

    // A disk document shows one sector and overwrites it: the keys drop
    // what would run past its end, where a script expects every byte it
    // typed to land. Such a line is refused before a byte is typed.
    std::string typingPastTheSector(const std::string& typed) const
    {
        if (!m_model.isDisk())
            return std::string();
        int64_t bytes = 0;
        // Hex text counts only hex digits; other characters add no bytes.
        if (m_model.caretInHex()) {
            int64_t digits = 0;
            for (const char c : typed)
                digits += std::isxdigit(static_cast<unsigned char>(c)) ? 1 : 0;
            // A high digit already typed waits for its low one at the caret.
            const bool halfTyped = m_model.lowNibble() && !m_model.hasSelection();
            // When a high digit is pending, the first new digit completes that byte and the rest
            // pair up. Three digits then give 1 + 3/2 = 2 bytes, while without a pending digit
            // they give (3+1)/2 = 2, the last one half-typed.
            bytes = halfTyped ? (digits == 0 ? 0 : 1 + digits / 2) : (digits + 1) / 2;
        } else {
            bytes = static_cast<int64_t>(typed.size());
        }
        // Typing lands from the selection start when there is a selection. With 512 bytes, caret
        // 510 and hex "AABBCC", 3 bytes exceed the 2 left, so the line is refused.
        const int64_t start = m_model.hasSelection() ? m_model.selectionStart() : m_model.caret();
        if (bytes <= m_model.size() - start)
            return std::string();
        return "typing " + std::to_string(bytes) + " byte(s) at offset " + std::to_string(start)
            + " runs past the end of the sector (" + std::to_string(m_model.size())
            + " bytes); a disk document always overwrites, so nothing was typed";
    }

    int keyCommand(const std::string& command)
    {
        if (command == "commit")
            m_model.commitPending();
        else if (command == "backspace")
            m_model.backspace();
        else if (command == "delete")
            m_model.deleteKey();
        else if (command == "undo")
            m_model.undoLast();
        else if (command == "redo")
            m_model.redoNext();
        else
            return saveCommand();
        return ExitSuccess;
    }

    int saveCommand()
    {
        // A disk document saves to its source device path, not to the FILE argument. A false
        // showResult means the save was refused.
        if (!showResult(m_model.saveTo(m_model.isDisk() ? m_model.source().path() : m_file, cliSaveOptions())))
            return refused("cannot save " + m_file);
        // The line is kept for refused's message and for the final --in-place step, which skips a
        // second save when nothing changed after this one.
        m_savedAtLine = m_line;
        return ExitSuccess;
    }

    // bad and refused both print the line number and return ExitUsage (status 2). bad is used for
    // malformed lines, refused for lines the editor turns down.
    int bad(const std::string& message) { return refused(message); }
    // A refused line; once the script has saved, the file on disk holds what
    // that save wrote, and the message says so.
    int refused(const std::string& message)
    {
        std::fprintf(stderr, "dravik-cli: line %d: %s\n", m_line, message.c_str());
        if (m_savedAtLine > 0)
            std::fprintf(stderr,
                         "dravik-cli: line %d failed after the save of line %d: %s holds the document as that "
                         "save wrote it; the changes after it were not saved\n",
                         m_line, m_savedAtLine, m_file.c_str());
        return ExitUsage;
    }

    // Paste as hexadecimal or as text: the caret moves to that column and the
    // text is pasted as the clipboard would hand it over (text in the
    // editor's code page). Invalid hexadecimal is answered No: the bytes read
    // before it are pasted.
    int pasteCommand(bool inHex, const std::string& text)
    {
        // The column is set first because the paste is read as hex or as text by the caret's
        // column.
        m_model.setCaretInHex(inHex);
        const std::string pasted = inHex ? text : platform::utf8ToAnsi(text);
        // The question is printed as the program would show it, and answered
        // as the message sink is told to (No).
        InvalidHexPaste invalidHex = InvalidHexPaste::BytesBeforeIt;
        // Only a Yes from the message sink pastes invalid hex as text. Any other answer pastes the
        // bytes before the invalid digit.
        if (m_model.pasteHasInvalidHex(pasted)
            && ShowMessage(msg::InvalidHexPasteAsText, MessageWarning, MsgYesNo) == MsgResultYes)
            invalidHex = InvalidHexPaste::AsText;
        m_model.paste(pasted, invalidHex);
        return ExitSuccess;
    }

    int insertModeCommand(const std::vector<std::string>& args)
    {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
            return bad("insert-mode takes on or off");
        // The mode is toggled only when it differs, so "insert-mode on" twice leaves it on.
        if (running() && insertMode() != (args[0] == "on"))
            m_model.toggleInsertMode();
        return ExitSuccess;
    }

    int columnCommand(const std::vector<std::string>& args)
    {
        if (args.size() != 1 || (args[0] != "hex" && args[0] != "text"))
            return bad("column takes hex or text");
        if (running())
            m_model.setCaretInHex(args[0] == "hex");
        return ExitSuccess;
    }

    int caretCommand(const std::vector<std::string>& args)
    {
        std::optional<int64_t> at = args.size() == 1 ? parseNumber(args[0]) : std::nullopt;
        // The check pass tests only for a non-negative number. The upper bound is tested when the
        // line runs, after commit, because pending typed bytes can change the size.
        if (!at || *at < 0)
            return bad("caret takes an offset");
        if (!running())
            return ExitSuccess;
        m_model.commitPending();
        // With 10 bytes and 2 typed bytes pending in insert mode, the commit makes the size 12, so
        // caret 12 is accepted.
        if (*at > m_model.size())
            return bad("caret takes an offset from 0 to the size (" + std::to_string(m_model.size()) + ")");
        m_model.clickAt(*at);
        return ExitSuccess;
    }

    int selectCommand(const std::vector<std::string>& args)
    {
        std::optional<int64_t> from = args.size() == 2 ? parseNumber(args[0]) : std::nullopt;
        std::optional<int64_t> to = args.size() == 2 ? parseNumber(args[1]) : std::nullopt;
        if (!from || !to || *from < 0 || *to < 0)
            return bad("select takes two offsets");
        if (!running())
            return ExitSuccess;
        m_model.commitPending();
        // Both ends of the range are inclusive, so last is size - 1. An empty document gives last
        // -1, which refuses any select.
        const int64_t last = m_model.size() - 1;
        if (!from || !to || *from < 0 || *to < 0 || *from > last || *to > last)
            return bad("select takes two offsets from 0 to " + std::to_string(last));
        m_model.selectRange(*from, *to);
        return ExitSuccess;
    }

    int operationCommand(std::vector<std::string> args)
    {
        bool bigEndian = false;
        bool all = false;
        // big and all are stripped from the end in any order before the count is checked, so "op
        // add u16 5 all big" leaves three words.
        while (!args.empty() && (args.back() == "big" || args.back() == "all")) {
            (args.back() == "big" ? bigEndian : all) = true;
            args.pop_back();
        }
        if (args.size() < 2 || args.size() > 3)
            return bad("op takes NAME TYPE [OPERAND] [big] [all]");
        auto name = kOperationNames.find(args[0]);
        auto type = kTypeNames.find(args[1]);
        if (name == kOperationNames.end() || type == kTypeNames.end())
            return bad("unknown operation or type '" + args[0] + " " + args[1] + "'");
        const DataOperation* operation = m_table.find(name->second, type->second);
        if (operation == nullptr)
            return bad("the operation " + args[0] + " is not offered for " + args[1]);
        uint8_t operand[8] = {};
        const OperandType& operandType = operation->operandType();
        if (operandType.hasOperand()) {
            if (args.size() != 3)
                return bad("op " + args[0] + " needs an OPERAND");
            const std::string& text = args[2];
            // A "0x" or "0X" prefix makes the digits after it parse as hex, so "0x10" is parsed as
            // "10" in hex.
            const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
            const std::string digits = hex ? text.substr(2) : text;
            if (std::string problem = operandType.problem(digits, hex); !problem.empty())
                return refused(problem);
            operandType.parse(digits, hex, operand);
        } else if (args.size() == 3) {
            return bad("op " + args[0] + " takes no OPERAND");
        }
        // refusesOperand is checked in both passes, so a zero divisor fails the check pass before
        // any line runs.
        if (operation->refusesOperand(operand))
            return refused(loadString(msg::DivideByZero));
        if (!running())
            return ExitSuccess;
        const OperationResult result = m_model.applyOperation(operation, operand, bigEndian, !all);
        if (result.status == OperationResult::Refused)
            return refused(result.message);
        return ExitSuccess;
    }

    int replaceAllCommand(const std::vector<std::string>& args)
    {
        if (args.size() != 2)
            return bad("replace-all takes FINDHEX WITHHEX");
        // The replace options are built as a command-line argument list, so the script takes the
        // same hex rules as the command line.
        Arguments options = {"--hex", args[0], "--with-hex", args[1]};
        ReplaceOptions replace;
        std::string error;
        if (!takeReplaceOptions(options, replace, error))
            return bad(error);
        if (!running())
            return ExitSuccess;
        m_model.commitPending();
        SearchEngine engine(m_model);
        engine.setWrapQuestion(silentWrapQuestion());
        // The length test comes after commit, so it sees the document as it then is. A refusal
        // returns before the job starts and changes nothing.
        if (!replacementKeepsLength(replace))
            return refused(loadString(msg::ReplacementLengthMustMatch));
        JobStatus status;
        HeadlessJobRunner runner(status);
        engine.replaceAll(replace.pattern.pattern, replace.replacement, runner);
        // A failed job prints its message through refused but returns ExitFailed, not the
        // ExitUsage that refused returns.
        if (runner.failed()) {
            refused(runner.failure());
            return ExitFailed;
        }
        return ExitSuccess;
    }

    int sectorCommand(const std::vector<std::string>& args)
    {
        // sector on a non-disk document, or with a number outside 0 to totalSectors - 1, fails in
        // the check pass.
        if (!m_model.isDisk())
            return bad("sector: " + m_file + " is not a disk");
        if (args.size() != 1)
            return bad("sector takes next, prev, first, last or a sector number");
        const std::string& which = args[0];
        std::optional<int64_t> n;
        if (which != "next" && which != "prev" && which != "first" && which != "last") {
            n = parseNumber(which);
            if (!n || *n < 0 || *n >= m_model.geometry().totalSectors)
                return bad("no sector " + which);
        }
        if (!running())
            return ExitSuccess;
        // The sector question, answered as --on-change says (printed as the
        // program would show it).
        SectorChanges changes = SectorChanges::Unanswered;
        if (m_model.sectorHasChanges()) {
            const int answer = ShowMessage(msg::SaveSectorChangesQuestion, MessageWarning, MsgYesNoCancel);
            // Cancel, or any answer other than Yes or No, leaves the sector where it is, and the
            // script goes on with success.
            if (answer != MsgResultYes && answer != MsgResultNo)
                return ExitSuccess;
            changes = answer == MsgResultYes ? SectorChanges::Write : SectorChanges::Discard;
        }
        if (which == "next")
            m_model.moveSector(SectorMove::Next, changes);
        else if (which == "prev")
            m_model.moveSector(SectorMove::Previous, changes);
        else if (which == "first")
            m_model.moveSector(SectorMove::First, changes);
        else if (which == "last")
            m_model.moveSector(SectorMove::Last, changes);
        else
            m_model.goToSector(*n, changes);
        // The outcome of any sector write done by the move is reported, but it does not change the
        // returned status.
        showResult(m_model.lastSectorWrite());
        return ExitSuccess;
    }

    HexEditModel& m_model;
    std::string m_file;
    OperationTable m_table;
    Mode m_mode = Mode::Check;
    // m_line is the 1-based line number in the script file, counting blank and comment lines, so
    // messages point at the file's own line.
    int m_line = 0;
    int m_savedAtLine = 0;
};

bool readScript(const std::string& name, std::vector<std::string>& lines)
{
    std::ifstream file;
    // "-" reads the script from standard input.
    if (name != "-") {
        // A folder opens as a stream that reads nothing: an empty script.
        if (platform::isDirectory(name))
            return false;
        file.open(name);
        if (!file)
            return false;
    }
    std::istream& in = name == "-" ? std::cin : file;
    for (std::string line; std::getline(in, line);) {
        // A trailing CR is stripped, so scripts with CRLF line ends read the same as scripts with
        // LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// A block device is opened as a disk document, one sector at a time.
bool openDocument(HexEditModel& model, const std::string& path, DiskTarget& disk)
{
    platform::FileStatus status;
    // A missing path, or a folder, gives false, which runEdit reports as "cannot open".
    if (!platform::fileStatus(path, status) || status.isDirectory)
        return false;
    if (!status.isBlockDevice)
        return model.openSource(path).ok();
    platform::FileHandle device = platform::FileHandle::open(path, platform::Access::Read);
    const int64_t size = device.valid() ? device.size() : -1;
    const int sector = device.valid() ? device.sectorSize() : -1;
    if (size <= 0 || sector <= 0)
        return false;
    disk.name = path;
    // The geometry is total bytes, whole sectors and sector size. 1000448 bytes with 512-byte
    // sectors give 1954 sectors.
    const DiskGeometry geometry{size, size / sector, sector};
    return model.openSource(path, &disk, &geometry).ok();
}

void printBytes(HexEditModel& model)
{
    constexpr int64_t kBlock = 1048576;
    std::vector<uint8_t> block;
    int64_t column = 0;
    // Bytes are read one block at a time. column carries across blocks, so every line holds 16
    // bytes whatever the block borders are.
    for (int64_t at = 0; at < model.size(); at += kBlock) {
        const int64_t count = std::min(kBlock, model.size() - at);
        block.resize(static_cast<size_t>(count));
        model.readRange(block.data(), count, at);
        for (uint8_t byte : block) {
            std::printf(column == 0 ? "%02X" : " %02X", byte);
            if (++column == 16) {
                std::printf("\n");
                column = 0;
            }
        }
    }
    // Only a partial last line needs its newline here. A full one has it already, and an empty
    // document prints nothing.
    if (column != 0)
        std::printf("\n");
}

}  // namespace

int runEdit(const Arguments& args)
{
    OptionScanner scanner(args);
    const std::string script = scanner.value("--script").value_or("-");
    const std::optional<std::string> out = scanner.value("-o");
    const bool inPlace = scanner.flag("--in-place");
    const bool print = scanner.flag("--print");
    const bool backup = scanner.flag("--backup");
    const std::string onChange = scanner.value("--on-change").value_or("cancel");
    const std::vector<std::string> files = scanner.positional();
    if (!scanner.ok())
        return usageError(scanner.error());
    if (files.size() != 1)
        return usageError("edit takes one FILE");
    // Exactly one of -o, --in-place and --print must be given.
    if (int(out.has_value()) + int(inPlace) + int(print) != 1)
        return usageError("give one of -o OUT, --in-place or --print");
    const std::map<std::string, int> answers = {{"save", MsgResultYes}, {"discard", MsgResultNo}, {"cancel", MsgResultCancel}};
    if (answers.count(onChange) == 0)
        return usageError("--on-change takes save, discard or cancel");
    // Output over the document or over the script is refused before anything is read.
    if (out && (isSameFile(files[0], *out) || isSameFile(script, *out)))
        return refuseOutputOnInput(isSameFile(files[0], *out) ? files[0] : script, *out);
    // The --on-change answer, cancel when not given, is registered before any line runs, so the
    // sector question is answered without a prompt.
    answerQuestion(msg::SaveSectorChangesQuestion, answers.at(onChange));
    GlobalSettings& settings = globalSettings();
    // --backup sets whether a save keeps a backup, and no backup question is asked.
    settings.generateBackup = backup ? 1 : 0;
    settings.promptForBackup = 0;

    std::vector<std::string> lines;
    if (!readScript(script, lines))
        return usageError("cannot read the script " + script);
    HexEditModel model;
    DiskTarget disk;
    if (!openDocument(model, files[0], disk))
        return usageError("cannot open " + files[0]);
    // A script starts with insert mode off; "insert-mode on" turns it on.
    setInsertMode(false);

    EditScript editScript(model, files[0]);
    // Every line is checked before any line runs. A malformed line late in the script stops the
    // run before an earlier line has changed or saved anything.
    for (EditScript::Mode mode : {EditScript::Mode::Check, EditScript::Mode::Run}) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#')
                continue;
            const int number = static_cast<int>(i + 1);
            const std::string command = line.substr(first);
            const int status = mode == EditScript::Mode::Check ? editScript.check(command, number)
                                                               : editScript.run(command, number);
            if (status != ExitSuccess)
                return status;
        }
    }
    // Pending typed bytes are committed so the printed or saved bytes include them.
    model.commitPending();
    if (print) {
        printBytes(model);
        return ExitSuccess;
    }
    // After a save in the script with nothing changed since, saving again
    // would only replace the backup of the original by the new contents.
    if (inPlace && editScript.savedAtLine() > 0 && !model.isModified())
        return ExitSuccess;
    // An in-place save of a disk document goes to its device path. -o writes to OUT instead.
    const std::string target = inPlace ? (model.isDisk() ? model.source().path() : files[0]) : *out;
    if (!showResult(model.saveTo(target, cliSaveOptions())))
        return failure("cannot save " + target);
    return ExitSuccess;
}

}  // namespace cli
