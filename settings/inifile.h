#pragma once
// IniFile: the text of one profile file ("[section]" lines and "key=value"
// lines) held as its lines, so that a change rewrites one line and leaves
// everything else - other sections, comments, unknown lines, line endings -
// exactly as it was. Section and key names match without regard to ASCII
// case; the first of duplicate sections or keys is the one read and written.
// A plain value object: no file access except load() and save(); not
// thread-safe. Costs: lookups and changes walk the lines, O(lines).

// standard
#include <string>
#include <vector>

class IniFile {
public:
    IniFile() = default;
    // Parses text; any bytes are accepted (lines that are neither a section
    // nor a key are kept and ignored).
    explicit IniFile(const std::string& text);

    // Reads a file. A missing or unreadable file gives an empty IniFile and
    // false; the caller treats that as "every key missing".
    static bool load(const std::string& path, IniFile& out);
    // Writes the text to a temporary file in the target's folder and renames
    // it over the target, so a reader sees the old or the new file, never a
    // half-written one. Creates the folder when missing. Keeps the old file's
    // permission bits.
    bool save(const std::string& path) const;

    // The value of key in section, with blanks around it removed; false when
    // the section or the key is missing.
    bool value(const std::string& section, const std::string& key, std::string& out) const;
    // Replaces the key's value, appends the key to its section, or appends
    // the section with the key at the end. False (and nothing changed) when a
    // name or the value holds a line break, which would break the file's lines.
    bool setValue(const std::string& section, const std::string& key, const std::string& value);

    std::string text() const;

private:
    struct Line {
        std::string text;       // without its line ending
        std::string section;    // for a section line: its name
        std::string key;        // for a key line: its name
        bool isSection = false;
        bool isKey = false;
    };
    static Line parseLine(const std::string& text);
    // Index of the section line, or -1.
    long findSection(const std::string& section) const;
    // Index of the key line within the section starting at sectionLine, or -1.
    long findKey(long sectionLine, const std::string& key) const;

    std::vector<Line> m_lines;
    std::string m_newline = "\n";   // the file's own line ending
    bool m_endsWithNewline = true;
};
