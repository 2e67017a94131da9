#pragma once
// Whether an export to a path would replace the file a document is open on.
// The export renames a new file over its target, so the document would go on
// reading the old bytes while the name shows the export, and the next
// change check would reload the export as the document: such a target is
// refused before anything is written. Links and second names count as the
// same file. UI thread (the model's).

// standard
#include <string>

class HexEditModel;

bool exportReplacesDocument(const std::string& path, HexEditModel& model);
