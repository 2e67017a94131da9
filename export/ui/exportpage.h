#pragma once
// CExportPage: one page of the export dialog - the text dump (133), C source
// (134) or Java source (135). Bytes per line (1017, typed or chosen) and the
// group or data type (1018) on every page; the byte order (1105, enabled for
// elements wider than 8 bits) and the variable name (1100) on the C and Java
// pages; the choice of CR LF line ends (1106) on the text page. Its values and rules are ExportDialogModel's. UI thread only.

// own
#include "export/exportdialogmodel.h"
#include "widgets/dialogpage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CExportPage : public CDialogPage {
    Q_OBJECT
public:
    // model outlives the page (the dialog owns both).
    CExportPage(int index, const ExportDialogModel& model, QWidget* parent = nullptr);

    void create() override;
    // Reads the fields under the page's rules into options() and stores them.
    bool apply() override;
    QString title() const override;

    // What the fields hold now.
    ExportPageFields fields() const;
    // The options of the last apply().
    const ExportOptions& options() const { return m_options; }

private:
    void followGroup();

    int m_index;
    const ExportDialogModel& m_model;
    ExportOptions m_options;
    QComboBox* m_line = nullptr;   // 1017
    QComboBox* m_group = nullptr;  // 1018
    QComboBox* m_order = nullptr;  // 1105, C and Java
    QLineEdit* m_name = nullptr;   // 1100, C and Java
    QCheckBox* m_crlf = nullptr;   // 1106, text
};
