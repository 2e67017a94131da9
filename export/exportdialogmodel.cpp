// own
#include "export/exportdialogmodel.h"
#include "resources/uilanguage.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

// standard
#include <algorithm>

namespace {

const char kSelPage[] = "SelPage";
const char kPath[] = "Path";
const char kGroup[] = "Group";
const char kLine[] = "Line";
const char kOrder[] = "Order";
const char kName[] = "Name";
const char kCrLf[] = "CrLf";

constexpr int kLineDefault = 16;
constexpr size_t kNameBytes = 127;

// Any page other than C or Java, including an index out of range, reads and writes the text page's
// section.
const char* sectionOf(int page)
{
    switch (page) {
    case ExportPageC: return profile::SEC_EXPORTC_CFG;
    case ExportPageJava: return profile::SEC_EXPORTJ_CFG;
    default: return profile::SEC_EXPORTTEXT_CFG;
    }
}

// A stored or chosen list index; one outside the list is the first item.
int indexIn(int64_t value, size_t count)
{
    // For example, a stored group of 7 in a four-item list reads as 0, and so does -1.
    return value >= 0 && value < static_cast<int64_t>(count) ? static_cast<int>(value) : 0;
}

// At most kNameBytes bytes of a UTF-8 name, ending on a character's border.
std::string cutName(const std::string& name)
{
    if (name.size() <= kNameBytes)
        return name;
    size_t end = kNameBytes;
    // Steps back from the byte just past the limit while it is a UTF-8 continuation byte
    // (10xxxxxx), so the cut lands before a character that straddles the limit: if bytes 126..128
    // form one three-byte character, end moves back to 126 and 126 bytes are kept.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

}  // namespace

// Reading stops at the first non-digit: "32 bytes" gives 32 and "abc" gives 0. The stop above
// 100000 keeps the value far from int32 overflow; "9999999" stops at 999999.
int32_t leadingNumber(const std::string& text)
{
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 100000)  // far above the page's 255 already
            break;
    }
    return value;
}

std::string trimmedPath(const std::string& text)
{
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // Empty or blank-only text gives an empty string, which confirm treats as no path.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> ExportDialogModel::lineItems() { return {"4", "8", "16", "32", "64"}; }

std::vector<std::string> ExportDialogModel::groupItems(int page)
{
    // The text page has five groups, up to 16 bytes, while C and Java have four element types, so
    // a group index is valid only against its own page's list.
    if (page == ExportPageText)
        return {"1(byte)", "2(short)", "4(long)", "8(quad)", "16 bytes"};
    return {localized("8位", "8-bit"), localized("16位", "16-bit"), localized("32位", "32-bit"),
            localized("64位", "64-bit")};
}

std::vector<std::string> ExportDialogModel::orderItems()
{
    return {localized("小字节序", "Little endian"), localized("大字节序", "Big endian")};
}

int ExportDialogModel::startPage() const
{
    // The stored page is clamped to the three pages; without a profile the first page opens.
    return m_profile ? indexIn(m_profile->GetInt(profile::SEC_DLGEXPORT_CFG, kSelPage, 0), ExportPageCount) : 0;
}

std::string ExportDialogModel::storedPath() const
{
    // confirm stores the path under the C dialog section whatever the page is, so every page
    // shares one path.
    return m_profile ? m_profile->GetString(profile::SEC_DLGEXPORTC_CFG, kPath) : std::string();
}

ExportPageFields ExportDialogModel::pageFields(int page) const
{
    ExportPageFields fields;
    // The default name is set before the null-profile return, so C and Java show "DataArray" even
    // without a profile.
    fields.name = kDefaultName;
    if (m_profile == nullptr)
        return fields;
    const char* section = sectionOf(page);
    // Group is checked against this page's own list: a C page group of 4, valid only for text,
    // reads as 0.
    fields.group = indexIn(m_profile->GetInt(section, kGroup, 0), groupItems(page).size());
    // Line is shown as stored, without clamping; applyPage applies the limits when the page is
    // used.
    fields.lineText = std::to_string(m_profile->GetInt(section, kLine, kLineDefault));
    if (page == ExportPageText)
        fields.crlf = m_profile->GetInt(section, kCrLf, 0) != 0;
    if (page != ExportPageText) {
        fields.order = indexIn(m_profile->GetInt(section, kOrder, 0), orderItems().size());
        // An empty stored name keeps the default instead of showing an empty field.
        const std::string name = m_profile->GetString(section, kName);
        if (!name.empty())
            fields.name = name;
    }
    return fields;
}

ExportOptions ExportDialogModel::applyPage(int page, const ExportPageFields& fields) const
{
    ExportOptions options;
    options.kind = page == ExportPageC ? ExportCSource : page == ExportPageJava ? ExportJavaSource : ExportTextDump;
    const int group = indexIn(fields.group, groupItems(page).size());
    // The group index becomes the unit in bytes: indexes 0..4 give 1, 2, 4, 8 and 16.
    options.unit = 1 << group;
    // Worked cases: "10" with unit 8 gives 8; "3" with unit 8 rounds down to 0 and is raised to 8;
    // "0" or empty becomes 16; "999" is capped at 255, which becomes 254 with unit 2.
    int32_t n = leadingNumber(fields.lineText);
    if (n < 1)
        n = kLineDefault;
    n = std::min(n, 255);
    n = n / options.unit * options.unit;
    options.bytesPerLine = std::max(n, options.unit);
    if (page != ExportPageText) {
        options.byteOrder = indexIn(fields.order, orderItems().size());
        options.name = cutName(fields.name);
    } else {
        options.crlf = fields.crlf;
    }
    if (m_profile != nullptr) {
        const char* section = sectionOf(page);
        m_profile->SetInt(section, kGroup, group);
        m_profile->SetInt(section, kLine, options.bytesPerLine);
        if (page != ExportPageText) {
            m_profile->SetInt(section, kOrder, options.byteOrder);
            m_profile->SetString(section, kName, options.name);
        } else {
            m_profile->SetInt(section, kCrLf, options.crlf ? 1 : 0);
        }
    }
    return options;
}

bool ExportDialogModel::confirm(int page, const std::string& pathText, bool selectionOnly,
                                const ExportPageFields& fields, ExportOptions& options) const
{
    const std::string path = trimmedPath(pathText);
    // On an empty path nothing is stored and options is left untouched.
    if (path.empty())
        return false;
    if (m_profile != nullptr) {
        // The page is stored as a clamped index, and the path as typed; only the options get the
        // trimmed path.
        m_profile->SetInt(profile::SEC_DLGEXPORT_CFG, kSelPage, indexIn(page, ExportPageCount));
        m_profile->SetString(profile::SEC_DLGEXPORTC_CFG, kPath, pathText);
    }
    // applyPage also stores the page's fields, so a confirmed export changes what Copy as C / Java
    // source reads next.
    options = applyPage(page, fields);
    options.path = path;
    options.selectionOnly = selectionOnly ? 1 : 0;
    return true;
}

ExportOptions ExportDialogModel::clipboardOptions(ExportKind kind) const
{
    const int page = kind == ExportCSource ? ExportPageC : ExportPageJava;
    // Without a profile the defaults are group 0, 16 bytes per line, little-endian and an empty
    // name, which clipboardExportOptions turns into "DataArray".
    if (m_profile == nullptr)
        return clipboardExportOptions(kind, 0, kLineDefault, 0, std::string());
    const char* section = sectionOf(page);
    // Stored values are passed unchecked; clipboardExportOptions maps the group and normalizes the
    // rest, so a stored group outside 0..3 gives unit 1.
    return clipboardExportOptions(kind, static_cast<int32_t>(m_profile->GetInt(section, kGroup, 0)),
                                  static_cast<int32_t>(m_profile->GetInt(section, kLine, kLineDefault)),
                                  static_cast<int32_t>(m_profile->GetInt(section, kOrder, 0)),
                                  m_profile->GetString(section, kName));
}
