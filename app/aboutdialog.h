#pragma once
// AboutDialog: "关于 Dravik" — the program's icon, name and version, and a
// close button. No behaviour of its own; shown modally.

// Qt
#include <QDialog>

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
