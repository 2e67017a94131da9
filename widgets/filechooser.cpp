// own
#include "widgets/filechooser.h"

// Qt
#include <QFileDialog>

namespace {

class DialogFileChooser : public FileChooser {
public:
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override
    {
        // No start folder is passed, only the title and the filter.
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    }
    QString saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, title, proposed, filter);
    }
    QString folderName(QWidget* parent, const QString& title, const QString& start) override
    {
        return QFileDialog::getExistingDirectory(parent, title, start);
    }
};

// The fallback used whenever nothing is installed; it lives for the whole program, so the
// reference fileChooser() returns stays valid.
DialogFileChooser g_dialogs;
// Not owned: an installed chooser must outlive its use, until it is replaced or reset with
// nullptr.
FileChooser* g_chooser = nullptr;

}  // namespace

void setFileChooser(FileChooser* chooser) { g_chooser = chooser; }

// Chosen anew on each call, so a chooser installed later takes effect on the next request.
FileChooser& fileChooser() { return g_chooser ? *g_chooser : g_dialogs; }
