#pragma once
// What the select-block dialog decides apart from its widgets: a block given
// by its start and its end (inclusive) or by its start and its length, in
// decimal or hexadecimal (the one reading of typed numbers, "0x" for
// hexadecimal in either base), checked against the document's size, and the
// base and kind of the second number remembered in the profile (section
// SEC_DlgSelectBlock_CFG: InHex, ByLength). The numbers themselves are not
// remembered: the dialog opens on the view's selection, or on the caret.
// UI thread (the profile is read and written at once); cheap.

// standard
#include <cstdint>
#include <string>

class CProfileFile;

struct SelectBlockFields {
    std::string start;
    std::string second;      // the end, or the length when byLength
    bool byLength = false;
    bool inHex = false;
};

// The block to select: first and last byte, inclusive.
struct SelectBlockRange {
    int64_t first = 0;
    int64_t last = 0;
};

class SelectBlockDialogModel {
public:
    // The fields the dialog opens with: the remembered base and kind, and
    // the selection (selectionStart..selectionEnd, -1 when none) or else
    // the caret as a block of one byte.
    static SelectBlockFields load(const CProfileFile* store, int64_t selectionStart, int64_t selectionEnd,
                                  int64_t caret);
    // The texts of a block in the fields' base and kind.
    static SelectBlockFields fieldsOf(const SelectBlockRange& range, bool byLength, bool inHex);
    // The same fields after a change of base or of kind: the numbers keep
    // their values (a text that is no number becomes 0, as the go-to field does).
    static SelectBlockFields converted(const SelectBlockFields& fields, bool byLength, bool inHex);

    // The message refusing the fields for a document of documentSize bytes,
    // or empty; on success range holds the block. The start lies in the
    // document, the end not before it and in the document, a length is at
    // least 1 and ends in the document.
    static std::string validate(const SelectBlockFields& fields, int64_t documentSize, SelectBlockRange& range);
    // Remembers the base and the kind.
    static void save(CProfileFile* store, const SelectBlockFields& fields);
};
