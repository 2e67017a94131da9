#pragma once
// FindOptionsPage: the options page of a find type, shown inside the find
// dialogs' " 选项 " group. This base class is the hex page (144): no controls,
// no text kind, nothing remembered. The text and value pages add their
// controls, read their keys when they are created and write them when the
// dialog is confirmed while they are shown.
//
// A page reports through changed() whenever one of its controls changes; the
// dialog then reads textKind(), ignoreCase() and bigEndian(). Enter and
// Escape pressed inside a page do nothing (they neither confirm nor cancel
// the dialog). Owned by its dialog; UI thread only.

// own
#include "widgets/innerpage.h"

class CProfileFile;

class FindOptionsPage : public InnerPage {
    Q_OBJECT
public:
    explicit FindOptionsPage(QWidget* parent = nullptr);

    // -1 no text, 0 Unicode, 1 ASCII, 2 either.
    virtual int textKind() const { return -1; }
    virtual bool ignoreCase() const { return false; }
    virtual bool bigEndian() const { return false; }
    // Writes the page's keys; profile may be null.
    virtual void save(CProfileFile*) const {}

signals:
    void changed();
};
