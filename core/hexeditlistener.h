#pragma once
// HexEditListener: how a HexEditModel reports to its owner (the hex view and
// its document, or a command-line run). Every call comes on the UI thread,
// after the model's state is consistent; the defaults do nothing.

// standard
#include <cstdint>
#include <string>

// What one edit or caret change touched, so a view repaints only that.
struct EditNotice {
    enum Flags : unsigned {
        BytesChanged = 1,   // the bytes first..last changed (last -1: to the end of the document)
        SizeChanged = 2,    // the document length changed: scroll ranges need updating
        CaretMoved = 4,     // caret or selection moved: place the caret, scroll it into view
        Everything = 8,     // repaint the whole window (reload, sector change, undo that rebuilt)
    };
    unsigned flags = 0;
    int64_t first = -1;
    int64_t last = -1;
};

class ModelResult;

class HexEditListener {
public:
    virtual ~HexEditListener() = default;
    // The document became modified (the view appends " *" to its title).
    virtual void documentModified() {}
    // The document became clean again (the view removes " *").
    virtual void documentClean() {}
    // A disk document's title: "<path> <Sector n/last>".
    virtual void diskTitleChanged(const std::string& /*title*/) {}
    // After an edit, typed byte, undo, redo, reload or caret change.
    virtual void edited(const EditNotice& /*notice*/) {}
    // The caret's offset, the bytes under it or the insert mode changed
    // (status bar and quick view).
    virtual void statusChanged() {}
    // A key's edit was refused (a read-only document): the reason, for the
    // interface to show. The model itself shows nothing.
    virtual void editRefused(const ModelResult& /*reason*/) {}
};
