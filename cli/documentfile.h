#pragma once
// Opening a subcommand's input file as the editor opens a document: through
// the document model, so that every byte is read as the editor reads it.

// standard
#include <string>

class HexEditModel;

namespace cli {

// Opens path in model. ExitSuccess when open; otherwise the usage error has
// been reported (a folder, no such file, cannot be opened and why: a FIFO
// or a character device is refused at once) and its status is returned, or
// the read failure of a pseudo-file (/proc, /sys) that cannot be read
// through (ExitFailed).
int openDocumentFile(HexEditModel& model, const std::string& path);

}  // namespace cli
