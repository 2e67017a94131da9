#pragma once
// ValueOptionsPage: the options of the value find types (page 146) — the
// byte order of the searched value. Remembers Endian (0 little, 1 big) in
// SEC_DlgFTypeValue_CFG: read when the page is created, written by save().
// Owned by its dialog; UI thread only.

// own
#include "search/ui/findoptionspage.h"

class QRadioButton;

class ValueOptionsPage : public FindOptionsPage {
    Q_OBJECT
public:
    // profile may be null (little-endian).
    ValueOptionsPage(const CProfileFile* profile, QWidget* parent = nullptr);

    bool bigEndian() const override;
    void save(CProfileFile* profile) const override;

private:
    QRadioButton* m_little;
    QRadioButton* m_big;
};
