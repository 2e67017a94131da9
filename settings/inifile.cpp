// own
#include "settings/inifile.h"
#include "platform/file.h"
#include "platform/filesystem.h"
#include "platform/replacefile.h"

// standard
#include <cstdint>

namespace {

// Only space and tab count as blanks here; a carriage return is removed separately when lines are
// split.
const char* const kBlanks = " \t";

std::string trimmed(const std::string& text)
{
    std::string::size_type first = text.find_first_not_of(kBlanks);
    // A text made only of blanks gives an empty string; otherwise, for example, "  a b \t" gives
    // "a b".
    if (first == std::string::npos)
        return std::string();
    std::string::size_type last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Case is folded for ASCII letters only; bytes of 128 and above must match exactly, so non-ASCII
// names match only in the same spelling.
bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::string::size_type i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

IniFile::IniFile(const std::string& text)
{
    std::string::size_type crlf = text.find("\r\n");
    std::string::size_type lf = text.find('\n');
    // The ending is taken from the first line break: if it is part of "\r\n", crlf is lf - 1 and
    // wins, so "a\nb\r\n" keeps "\n" while "a\r\nb\n" gets "\r\n".
    if (crlf != std::string::npos && crlf < lf)
        m_newline = "\r\n";
    // An empty text counts as ending with a line break, so keys added to it later each end with
    // one.
    m_endsWithNewline = text.empty() || text.back() == '\n';

    std::string::size_type start = 0;
    // A trailing "\n" moves start to text.size() and ends the loop without an empty last line:
    // "a\n" gives one line, "a\n\nb" gives three.
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Removes one "\r" so that CRLF lines parse the same as LF ones; the ending is added back
        // by text().
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(parseLine(line));
        start = end + 1;
    }
}

IniFile::Line IniFile::parseLine(const std::string& text)
{
    Line line;
    line.text = text;
    std::string body = trimmed(text);
    // Returns before the key test, so "[x=1" is neither a section nor a key; text after the first
    // ']' is ignored, so "[a] ; c" names section "a".
    if (!body.empty() && body.front() == '[') {
        std::string::size_type close = body.find(']');
        if (close != std::string::npos) {
            line.isSection = true;
            line.section = trimmed(body.substr(1, close - 1));
        }
        return line;
    }
    std::string::size_type equals = body.find('=');
    // "=x" (nothing before '=') and any line starting with ';' are not keys, even when they hold
    // an '='.
    if (equals != std::string::npos && equals > 0 && body.front() != ';') {
        line.isKey = true;
        line.key = trimmed(body.substr(0, equals));
    }
    return line;
}

bool IniFile::load(const std::string& path, IniFile& out)
{
    // Reset first, so every failure below leaves out empty as the header promises.
    out = IniFile();
    platform::FileHandle file = platform::FileHandle::open(path, platform::Access::Read);
    if (!file.valid())
        return false;
    int64_t size = file.size();
    if (size < 0)
        return false;
    std::string text(static_cast<std::string::size_type>(size), '\0');
    int64_t got = file.read(0, text.data(), size);
    if (got < 0)
        return false;
    // The buffer is sized from the file's size and then shrunk to the bytes actually read.
    text.resize(static_cast<std::string::size_type>(got));
    out = IniFile(text);
    return true;
}

bool IniFile::save(const std::string& path) const
{
    // A link is followed: the folder that is made when missing is that of
    // the file it names.
    platform::ReplaceTarget target;
    if (!platform::findReplaceTarget(path, target))
        return false;
    const std::string folder = platform::folderOf(target.path);
    // The folder is made only when it is not already a directory; failing to make it fails the
    // save.
    if (!platform::isDirectory(folder) && !platform::makeDirectories(folder))
        return false;
    return platform::replaceFileContents(target.path, text());
}

long IniFile::findSection(const std::string& section) const
{
    for (std::vector<Line>::size_type i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].isSection && sameName(m_lines[i].section, section))
            return static_cast<long>(i);
    }
    return -1;
}

long IniFile::findKey(long sectionLine, const std::string& key) const
{
    // Starts just after the section line and stops at the next section, so a key in a later
    // duplicate section is never found.
    for (auto i = static_cast<std::vector<Line>::size_type>(sectionLine) + 1; i < m_lines.size(); ++i) {
        if (m_lines[i].isSection)
            break;
        if (m_lines[i].isKey && sameName(m_lines[i].key, key))
            return static_cast<long>(i);
    }
    return -1;
}

bool IniFile::value(const std::string& section, const std::string& key, std::string& out) const
{
    long sectionLine = findSection(trimmed(section));
    if (sectionLine < 0)
        return false;
    long keyLine = findKey(sectionLine, trimmed(key));
    if (keyLine < 0)
        return false;
    const std::string& text = m_lines[static_cast<std::vector<Line>::size_type>(keyLine)].text;
    // Everything after the first '=' is the value, so "k = a=b" gives "a=b".
    out = trimmed(text.substr(text.find('=') + 1));
    return true;
}

bool IniFile::setValue(const std::string& section, const std::string& key, const std::string& value)
{
    std::string sectionName = trimmed(section);
    std::string keyName = trimmed(key);
    // An '=' in the key is refused because parsing splits at the first '=' and would read a
    // different key back.
    if (sectionName.empty() || keyName.empty() || hasLineBreak(sectionName) || hasLineBreak(keyName)
        || hasLineBreak(value) || keyName.find('=') != std::string::npos)
        return false;

    // The value is stored untrimmed; value() trims blanks only when reading it back.
    Line line = parseLine(keyName + "=" + value);
    long sectionLine = findSection(sectionName);
    if (sectionLine < 0) {
        // The file will then end with a line break: "a=1" with no ending, plus section s and key
        // k, becomes "a=1\n[s]\nk=v\n".
        if (!m_lines.empty() && !m_endsWithNewline)
            m_endsWithNewline = true;
        m_lines.push_back(parseLine("[" + sectionName + "]"));
        m_lines.push_back(line);
        return true;
    }
    long keyLine = findKey(sectionLine, keyName);
    if (keyLine >= 0) {
        // Keep the stored spelling of the key; only the value changes.
        Line& old = m_lines[static_cast<std::vector<Line>::size_type>(keyLine)];
        // Keeps the line up to and including '=', so "Key = old" becomes "Key =new".
        old.text = old.text.substr(0, old.text.find('=') + 1) + value;
        return true;
    }
    // A new key goes after the section's last non-blank line, so that blank
    // lines separating sections stay where they are.
    auto insertAt = static_cast<std::vector<Line>::size_type>(sectionLine) + 1;
    // Example: lines "[a]", "x=1", "", "[b]": insertAt goes from 1 to 2 at "x=1", stays at the
    // blank line and stops at "[b]", so the key lands before the blank.
    for (auto i = insertAt; i < m_lines.size() && !m_lines[i].isSection; ++i) {
        if (!trimmed(m_lines[i].text).empty())
            insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
    return true;
}

std::string IniFile::text() const
{
    std::string out;
    for (std::vector<Line>::size_type i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].text;
        // Each line but the last gets the file's ending; the last gets one only when the loaded
        // text ended with a line break.
        if (i + 1 < m_lines.size() || m_endsWithNewline)
            out += m_newline;
    }
    return out;
}
