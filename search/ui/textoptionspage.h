#pragma once
// TextOptionsPage: the options of the text find type (page 145) — match
// case, and whether the text is searched as ASCII (the ANSI code page),
// Unicode (UTF-16 little-endian) or both. Remembers Asc and IgnoreCase in
// SEC_DlgFTypeText_CFG: read when the page is created, written by save().
// Owned by its dialog; UI thread only.

// own
#include "search/ui/findoptionspage.h"

class QCheckBox;
class QRadioButton;

class TextOptionsPage : public FindOptionsPage {
    Q_OBJECT
public:
    // profile may be null (the defaults: ASCII, case ignored).
    TextOptionsPage(const CProfileFile* profile, QWidget* parent = nullptr);

    int textKind() const override;
    bool ignoreCase() const override;
    void save(CProfileFile* profile) const override;

private:
    QCheckBox* m_matchCase;
    QRadioButton* m_ascii;
    QRadioButton* m_unicode;
    QRadioButton* m_either;
};
