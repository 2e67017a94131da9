#pragma once
// The select-block dialog ("选择块"): the start of a block and either its
// end or its length, in decimal or hexadecimal (the base radios convert both
// texts in place, as the go-to dialog does; the end / length radios convert
// the second number). OK refuses, with its message, numbers that are no
// numbers or a block outside the document, and keeps the dialog open. Its
// decisions are search/selectblockdialogmodel. UI thread only.

// own
#include "search/selectblockdialogmodel.h"

class CProfileFile;
class QWidget;

// Opens on the selection (selectionStart -1: none) or on the caret; store
// may be null (defaults, nothing remembered). True when confirmed; range
// then holds the block, inside 0..documentSize-1.
bool execSelectBlockDialog(QWidget* parent, CProfileFile* store, int64_t documentSize, int64_t selectionStart,
                           int64_t selectionEnd, int64_t caret, SelectBlockRange& range);
