#pragma once
// FileChooser: the one way the interface asks the user for a file or folder
// name. The program uses the platform's file dialogs; tests install a
// scripted chooser. An empty result means the user cancelled. UI thread only.

// Qt
#include <QString>

class QWidget;

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // filter in the file dialog's form, e.g. "Bookmark Files (*.dkbm)".
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // proposed: the name the dialog starts with; the user is asked before an
    // existing file is replaced.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                 const QString& filter) = 0;
    virtual QString folderName(QWidget* parent, const QString& title, const QString& start) = 0;
};

// Installs a chooser (not owned); nullptr restores the file dialogs.
void setFileChooser(FileChooser* chooser);
FileChooser& fileChooser();
