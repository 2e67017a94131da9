// libFuzzer target: global.ini and the profile store over it. Any text reads;
// a value set is read back as set, everything else in the file reads as it
// did; a block written by SetStruct reads back; and the global settings read
// from any file, saved into a new one and read again, are the same record.

// own
#include "settings/globalsettings.h"
#include "settings/inifile.h"
#include "settings/profilefile.h"
#include "tests/fuzz/fuzzsupport.h"

// standard
#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

auto fieldsOf(const GlobalSettings& s)
{
    return std::tie(s.hexConfig, s.showNoPageAtStart, s.showInContextMenu, s.generateBackup, s.promptForBackup,
                    s.tabDbClickCloseWin, s.highlightModify, s.lenAddrOffset, s.isBold, s.fontSize, s.isOffsetInHex,
                    s.isBigEndian, s.statusBarStruct, s.isSigned, s.language, s.reopenBookmarks);
}

std::string trimmedCopy(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Names the program itself reads and writes, in the spellings a hand-edited
// file may hold: keys and sections come from the code, values and the file
// from outside.
const char* const kSections[] = {"SEC_GLOBAL_CFG", "sec_global_cfg", "SEC_DlgGoto_CFG", "SEC_EXPORTTEXT_CFG", " SEC_DLGEXPORTC_CFG "};
const char* const kKeys[] = {"FontSize", "HEXCONFIG", "StatusBarStruct", "Path", "path", "Line"};

bool uniformLineEndings(const std::string& text)
{
    size_t crlf = 0;
    size_t lf = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            ++(i > 0 && text[i - 1] == '\r' ? crlf : lf);
    // A last line ending in a lone carriage return reads as ending in CR LF
    // that lost its LF: its CR is the line's ending, not its text.
    const bool loneLastReturn = !text.empty() && text.back() == '\r';
    return (crlf == 0 || lf == 0) && !loneLastReturn;
}

// Sets one key of the file to a value, then reads the file again.
void setOneValue(const std::string& text, const std::string& section, const std::string& key, const std::string& value)
{
    IniFile ini(text);
    struct Other {
        std::string section, key, value;
        bool found;
    };
    std::vector<Other> others;
    for (const char* otherSection : kSections)
        for (const char* otherKey : kKeys) {
            if (sameName(otherSection, section) && sameName(otherKey, key))
                continue;
            Other other{otherSection, otherKey, std::string(), false};
            other.found = ini.value(otherSection, otherKey, other.value);
            others.push_back(other);
        }
    if (!ini.setValue(section, key, value)) {
        // Refused: nothing changed.
        FUZZ_CHECK(ini.text() == IniFile(text).text());
        return;
    }
    const IniFile again(ini.text());
    std::string read;
    FUZZ_CHECK(again.value(section, key, read));
    FUZZ_CHECK(read == trimmedCopy(value));
    // A line whose text ends in a carriage return before its ending loses
    // that return when the file is written with LF endings (see above).
    if (text.find("\r\r\n") != std::string::npos || (!text.empty() && text.back() == '\r'))
        return;
    for (const Other& other : others) {
        std::string otherRead;
        FUZZ_CHECK(again.value(other.section, other.key, otherRead) == other.found);
        FUZZ_CHECK(otherRead == other.value);
    }
}

}  // namespace

// Input: a byte choosing section, key and block size, the value (up to a zero
// byte), then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t choice = input.byte();
    const std::string section = kSections[choice % std::size(kSections)];
    const std::string key = kKeys[(choice / 8) % std::size(kKeys)];
    const std::string value = input.part();
    const std::string text = input.rest();

    // The text is kept exactly when nothing is changed. A file that mixes
    // line endings gets its first one throughout (line by line it is kept;
    // writing a line rewrites the file anyway); a carriage return before a
    // line's ending, or at the end of the file, is read as part of it.
    if (uniformLineEndings(text))
        FUZZ_CHECK(IniFile(text).text() == text);
    else if (text.back() != '\r' && text.find("\r\r\n") == std::string::npos)
        FUZZ_CHECK(IniFile(IniFile(text).text()).text() == IniFile(text).text());

    setOneValue(text, section, key, value);

    const std::string path = fuzzFile("global.ini", text);
    CProfileFile profile(path);
    profile.GetInt(section, key, choice);
    uint8_t block[36];
    const size_t blockSize = 1 + choice % sizeof block;
    if (profile.GetStruct(section, key, block, blockSize)) {
        // A block that reads is one SetStruct wrote.
        std::string stored;
        profile.GetString(section, key, stored);
        FUZZ_CHECK(sameName(CProfileFile::structText(block, blockSize), trimmedCopy(stored)));
    }
    for (size_t i = 0; i < blockSize; ++i)
        block[i] = static_cast<uint8_t>(value.empty() ? i : value[i % value.size()]);
    if (profile.SetStruct(section, key, block, blockSize)) {
        uint8_t back[36] = {};
        FUZZ_CHECK(profile.GetStruct(section, key, back, blockSize));
        FUZZ_CHECK(std::equal(block, block + blockSize, back));
    }

    // The global settings' round trip through a new file. A value holding a
    // lone carriage return (read as part of its line) is refused by the
    // writer, which never splits a line: such a file is not round-tripped.
    GlobalSettings loaded;
    loaded.load(CProfileFile(fuzzFile("global.ini", text)));
    if (loaded.statusBarStruct.find_first_of("\r\n") != std::string::npos)
        return 0;
    const std::string copyPath = fuzzFile("copy.ini", "");
    CProfileFile copy(copyPath);
    FUZZ_CHECK(loaded.save(copy));
    GlobalSettings again;
    again.load(copy);
    if (loaded.statusBarStruct.empty())
        loaded.statusBarStruct = "int";
    FUZZ_CHECK(fieldsOf(again) == fieldsOf(loaded));
    return 0;
}
