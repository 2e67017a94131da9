#pragma once
// CDialogPage: one page of a page-tree dialog (CPageTreeDialog): a child
// window with its own controls, filled by create() and read back by apply().
// Enter and Esc pressed inside a page do nothing: they neither confirm nor
// cancel the dialog around it. Owned by its dialog. UI thread only.

// own
#include "widgets/innerpage.h"

// Qt
#include <QString>

class CDialogPage : public InnerPage {
    Q_OBJECT
public:
    explicit CDialogPage(QWidget* parent = nullptr) : InnerPage(parent) {}

    // Builds the page's controls and loads their values.
    virtual void create() = 0;
    // Reads the controls back; false keeps the dialog open on this page.
    virtual bool apply() = 0;
    // The page's name in the dialog's tree.
    virtual QString title() const = 0;
};
