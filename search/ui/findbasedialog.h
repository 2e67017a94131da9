#pragma once
// CFindBaseDialog: what the find and replace dialogs share — the find type
// list 1027, the find-what box 1028 with its history, the read-only preview
// 1102 of the bytes that will be searched, the options group 1040 showing the
// page of the current find type, the direction radios 1030/1031, the
// confirming buttons 1 and 1029 and Cancel (2). A dialog that replaces also
// carries the replace part (ReplaceFields).
//
// Opening reads the remembered choices and histories from the profile
// (section SEC_DLGFINDBASE_CFG, the pages' own sections); confirming writes
// them, builds the pattern from the preview (and the replacement from its
// preview) and closes the dialog unless the pattern is empty, which is
// reported by the warning 61530 with the dialog left open. Cancel writes
// nothing. The preview follows every edit, type change and page change.
// The dialog opens with the focus in the find-what box, its text selected;
// while the find type is hexadecimal, the find and replace boxes take only
// hexadecimal digits and blanks as they are typed.
//
// Every control's object name is "id<N>" with its control id. Owns its
// pages; the profile (may be null) must outlive the dialog. UI thread only.

// own
#include "search/ui/finddialog.h"

// Qt
#include <QDialog>
#include <QSize>
#include <QString>

class FindOptionsPage;
class HexInputValidator;
class HistoryCombo;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class ReplaceFields;

// What tells one dialog of the family from another.
struct FindDialogForm {
    int resourceId = 0;   // the dialog's object name is "id<resourceId>"
    QString caption;
    QString confirmText;  // the default button 1
    QString allText;      // button 1029
    bool all = true;      // button 1029 shown (a dialog without it keeps it, hidden)
    QSize units;          // the dialog's size in dialog units
    bool replace = false;       // with replace type, replace with and its preview
    bool direction = true;      // direction shown, Direction read and written
};

class CFindBaseDialog : public QDialog {
    Q_OBJECT
public:
    // The Find dialog (142) and the Replace dialog (147).
    static FindDialogForm findForm();
    static FindDialogForm replaceForm();

    CFindBaseDialog(QWidget* parent, CProfileFile* profile, const FindDialogForm& form);

    // Valid after the dialog was accepted.
    const FindDialogResult& findResult() const { return m_result; }

    // The page shown for the current find type.
    FindOptionsPage* currentPage() const;

    // The encoding of the byte string text kind (the view's text column's).
    void setTextEncoding(TextEncoding encoding);

public slots:
    // The default button (all = false) and button 1029 (all = true).
    void confirm(bool all);

protected:
    // The grid of labelled rows (label in column 0, field in column 1);
    // dialogs of the family may add rows of their own.
    QGridLayout* fieldGrid() const { return m_fields; }
    // Called first when confirming, for the fields a derived dialog adds.
    virtual void confirmOwnFields(FindRequest&) {}

private:
    void buildControls();
    void buildLayout();
    void restore();
    void showPageOfType(int findType);
    void takePageReport();
    void updatePreview();

    CProfileFile* m_profile;
    FindDialogForm m_form;
    FindDialogResult m_result;

    QComboBox* m_findType = nullptr;
    HistoryCombo* m_findWhat = nullptr;
    HexInputValidator* m_hexInput = nullptr;  // on m_findWhat while the find type is hexadecimal
    QLineEdit* m_preview = nullptr;
    QGridLayout* m_fields = nullptr;
    ReplaceFields* m_replace = nullptr;
    QGroupBox* m_optionsGroup = nullptr;
    QStackedWidget* m_pages = nullptr;
    FindOptionsPage* m_hexPage = nullptr;
    FindOptionsPage* m_textPage = nullptr;
    FindOptionsPage* m_valuePage = nullptr;
    QGroupBox* m_directionGroup = nullptr;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_all = nullptr;
    QPushButton* m_cancel = nullptr;
};
