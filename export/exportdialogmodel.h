#pragma once
// ExportDialogModel: what the export dialog decides apart from its widgets -
// the lists of its three pages, the values remembered in global.ini, the
// rules a page's fields are read by, and what OK hands to the export
// command. Copy as C / Java source reads the C and Java pages' values through
// the same model, so the clipboard always follows the last values saved.
//
// Remembered values (section, key, default):
//   SEC_DLGEXPORT_CFG  SelPage 0   the page shown when the dialog opens
//   SEC_DLGEXPORTC_CFG Path ""     the output path, as typed
//   per page (SEC_EXPORTTEXT_CFG, SEC_EXPORTC_CFG, SEC_EXPORTJ_CFG):
//     Group 0 (list index), Line 16, for the text page CrLf 0 (lines end in
//     LF), and for C and Java Order 0, Name "".
// An index outside its list is read as 0.
//
// UI thread only; cheap. A null profile remembers nothing and reads defaults.

// own
#include "export/exportoptions.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class CProfileFile;

// The pages in tree order; a page's index is also its ExportKind.
enum ExportPageIndex : int { ExportPageText = 0, ExportPageC = 1, ExportPageJava = 2, ExportPageCount = 3 };

// What a page's fields hold (or what was stored for them).
struct ExportPageFields {
    std::string lineText = "16";  // bytes per line as typed
    int group = 0;                // index in the group / data-type list
    int order = 0;                // index in the byte-order list (C and Java)
    std::string name;             // variable name (C and Java)
    bool crlf = false;            // lines end in CR LF (text page)
};

// The leading decimal digits of text as a number (none gives 0; a value too
// large for the page ends up as 255 anyway, so the reading stops early).
int32_t leadingNumber(const std::string& text);
// text without the white space around it.
std::string trimmedPath(const std::string& text);

class ExportDialogModel {
public:
    // The variable name shown when none is stored.
    static constexpr const char* kDefaultName = "DataArray";

    explicit ExportDialogModel(CProfileFile* profile) : m_profile(profile) {}

    static std::vector<std::string> lineItems();
    // The text page's groups or the C / Java data types.
    static std::vector<std::string> groupItems(int page);
    static std::vector<std::string> orderItems();
    // The byte order matters only for elements wider than 8 bits.
    static bool orderEnabled(int group) { return group > 0; }

    int startPage() const;
    std::string storedPath() const;
    // The page's stored values as its fields show them: the name "DataArray"
    // when none is stored.
    ExportPageFields pageFields(int page) const;

    // A page's apply: its fields read under the page's rules (bytes per line
    // 1..255, a multiple of the unit; the name cut to 127 bytes, never inside
    // a character) into the options, which are stored. The path and range
    // are left for confirm().
    ExportOptions applyPage(int page, const ExportPageFields& fields) const;

    // OK: false when the trimmed path is empty (nothing stored). Otherwise
    // remembers the page and the path as typed, applies the page and gives
    // its options with the trimmed path and the range (selectionOnly).
    bool confirm(int page, const std::string& pathText, bool selectionOnly, const ExportPageFields& fields,
                 ExportOptions& options) const;

    // Copy as C or Java source: the page's stored values as they are,
    // under the page's rules; the selection, no path.
    ExportOptions clipboardOptions(ExportKind kind) const;

private:
    CProfileFile* m_profile;
};
