#pragma once
// DocumentView: a long reader's way to a document's bytes without copying
// them. Where a stretch is a file's bytes as they are (DocumentReader::
// plainFileBytes: the unedited source, most of a large document), bytes()
// lends a pointer into a mapping of the file; elsewhere it answers null and
// the reader reads through the DocumentReader as before.
//
// A file cut short by another program while it is mapped reads as zeros past
// its new end; lost() then turns true for good, and the reader must treat its
// pass as a failed read, as a short read is.
//
// Owns its mapping (one window of the file at a time); one thread; the
// DocumentReader's rules apply (the document must not change meanwhile).
// Costs: mapping a window asks the kernel for its page tables, O(pages).

// own
#include "platform/mappedwindow.h"

// standard
#include <cstdint>

class DocumentReader;

namespace platform {
class FileHandle;
}

class DocumentView {
public:
    explicit DocumentView(const DocumentReader& document) : m_document(document) {}

    // length bytes of the document from offset on, valid until the next call
    // or the view's end; null when they are not one file's plain bytes, lie
    // past the file's present end, or cannot be mapped.
    const uint8_t* bytes(int64_t offset, int64_t length);
    // True once bytes lent by this view were found missing.
    bool lost() const { return m_lost || m_window.lost(); }

private:
    const DocumentReader& m_document;
    platform::MappedWindow m_window;
    const platform::FileHandle* m_windowFile = nullptr;
    bool m_lost = false;
};
