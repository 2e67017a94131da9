#pragma once
// The operation dialog (174) of the Operations menu: the element type, the
// byte order, the operand in decimal or hexadecimal and the scope of one
// data operation. Its decisions are OperationDialogModel's; this class only
// shows them. Each control is named "id<N>" after its id. UI thread only.

// own
#include "operations/operationdialogmodel.h"

// Qt
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class COperationDlg : public QDialog {
    Q_OBJECT
public:
    COperationDlg(QWidget* parent, const OperationTable& table, int nameId, int descriptionId, bool selectionExists);

    // Valid once the dialog was accepted.
    const OperationChoice& choice() const { return m_choice; }

private:
    void buildControls();
    void buildLayout();
    void showType();
    void typeChosen(int index);
    void baseChosen(OperationDialogModel::Base base);
    void confirm();

    OperationDialogModel m_model;
    OperationChoice m_choice;
    QLabel* m_description = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_byteOrder = nullptr;
    QLineEdit* m_operand = nullptr;
    QRadioButton* m_decimal = nullptr;
    QRadioButton* m_hex = nullptr;
    QRadioButton* m_selection = nullptr;
    QRadioButton* m_wholeFile = nullptr;
};

// Shows the dialog for one operation, owned by parent's window; true and
// choice filled when the user confirmed it.
bool execOperationDialog(QWidget* parent, const OperationTable& table, int nameId, int descriptionId,
                         bool selectionExists, OperationChoice& choice);
