#pragma once
// The alignment question of a header import (dialog 173): the pack for every
// definition of the file, 1 to 16 bytes. It opens on 1 byte; Cancel keeps
// that value, so an import always gets a pack. Controls are named "id<N>"
// after their ids. UI thread only.

// Qt
#include <QDialog>

class QComboBox;

class AlignmentDialog : public QDialog {
    Q_OBJECT
public:
    explicit AlignmentDialog(QWidget* parent);

    // The pack the import uses: the chosen entry's value after OK, else 1.
    int pack() const { return m_pack; }

private:
    void confirm();

    QComboBox* m_packs = nullptr;
    int m_pack = 1;
};

// Shows the dialog over the window in front and returns its pack.
int askImportPack();
