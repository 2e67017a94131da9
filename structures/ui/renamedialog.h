#pragma once
// The rename question (dialog 130): a definition's name is taken, and the
// user types another one or cancels, which drops the definition. OK with a
// name that is empty once blanks are trimmed keeps the dialog open. Controls
// are named "id<N>" after their ids. UI thread only.

// Qt
#include <QDialog>
#include <QString>

class QLineEdit;

class RenameDialog : public QDialog {
    Q_OBJECT
public:
    RenameDialog(QWidget* parent, const QString& existingName);

    // The new name, blanks trimmed; valid after OK.
    const QString& newName() const { return m_newName; }

private:
    void confirm();

    QLineEdit* m_name = nullptr;
    QString m_newName;
};

// Shows the dialog over the window in front; true with the new name on OK.
bool askNewDefinitionName(const QString& existingName, QString& newName);
