#pragma once
// CDisplayPage: the settings dialog's display page (resource 162): bytes per
// line and per group, offset length, text set, font weight and size, and the
// highlighting of changed bytes. Its rules are DisplayPageForm's; apply()
// writes the global settings. UI thread only.

// own
#include "widgets/dialogpage.h"

class QCheckBox;
class QComboBox;

class CDisplayPage : public CDialogPage {
    Q_OBJECT
public:
    explicit CDisplayPage(QWidget* parent = nullptr);

    void create() override;
    bool apply() override;
    QString title() const override;

private:
    QComboBox* m_bytesPerLine = nullptr;  // 1081
    QComboBox* m_group = nullptr;         // 1085
    QComboBox* m_offsetLength = nullptr;  // 1088
    QComboBox* m_textSet = nullptr;       // 1090
    QComboBox* m_bold = nullptr;          // 1080
    QComboBox* m_fontSize = nullptr;      // 1082
    QCheckBox* m_highlight = nullptr;     // 1117
};
