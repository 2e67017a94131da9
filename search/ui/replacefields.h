#pragma once
// ReplaceFields: the replace-with part of the dialogs that replace — the
// replace type list 1080 with its label 1136 (the encoding of the
// replacement when the text is searched as ASCII or Unicode), the
// replace-with box 1044 with its history (ReplaceWhat_%d) and the preview
// 1045 of the replacement bytes. The controls are created as children of the
// dialog and placed into its grid; the dialog tells the part the current find
// type and page options, and the part keeps its preview current. While the
// find type is hexadecimal, the replace-with box takes only hexadecimal
// digits and blanks as they are typed.
// UI thread only.

// own
#include "core/textencoding.h"

// Qt
#include <QObject>

// standard
#include <cstdint>
#include <string>
#include <vector>

class CProfileFile;
class HexInputValidator;
class HistoryCombo;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

class ReplaceFields : public QObject {
    Q_OBJECT
public:
    explicit ReplaceFields(QWidget* dialog);

    // Adds three rows (replace type, replace with, preview) from row on.
    void addRows(QGridLayout* grid, int row);

    // Selects ReplaceType and fills the history (profile may be null).
    void load(const CProfileFile* profile);
    // Writes the history and ReplaceType.
    void save(CProfileFile* profile) const;

    // The find type and the page's options the replacement follows; shows
    // the replace type only for text kind 2, and recomputes the preview.
    void follow(int findType, int textKind, bool bigEndian, TextEncoding encoding = TextEncoding::WindowsAscii);

    // The replacement's bytes, parsed from the preview (empty: no replacement).
    std::vector<uint8_t> replacement() const;
    // Why the replace-with text cannot be used for the find type (empty when it can).
    std::string problem() const;

private:
    void updatePreview();

    QLabel* m_typeLabel;
    QComboBox* m_type;
    QLabel* m_withLabel;
    HistoryCombo* m_with;
    HexInputValidator* m_hexInput;  // on m_with while the find type is hexadecimal
    QLabel* m_previewLabel;
    QLineEdit* m_preview;
    int m_findType = 0;
    int m_textKind = -1;
    bool m_bigEndian = false;
    TextEncoding m_encoding = TextEncoding::WindowsAscii;
};
