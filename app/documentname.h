#pragma once
// How output made from a document names it: the document's file, or its
// title (without the modified mark) when it has no file, a new document or a
// disk. Used by the export banner, Copy as source and the print-to-file
// proposal. UI thread only.

// Qt
#include <QString>

class QWidget;

// The document shown in view (a widget inside a document window); empty when
// view is in none.
QString documentSourceName(const QWidget& view);
// The name a printed copy of that document proposes: "<name>.pdf" in the
// document's folder, or in the home folder when that folder cannot be
// written to (or the document has no file).
QString printFileProposal(const QWidget& view);
