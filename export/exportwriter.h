#pragma once
// Writing an export: the banner and declaration, the body and the closing
// line, to a file (the export command), to any sink (dravik-cli) or into one
// string (Copy as C / Java source).
//
// The body visits the document piece by piece: every piece inside the range
// starts a new line, so a piece border ends the line before it early (a short
// line) and, in C and Java, ends the element too. Bytes are read in blocks of
// whole lines, never the whole range at once; output reaches the sink in
// blocks of about 64 KiB. Runs on the calling thread without progress.

// own
#include "checksum/bytesource.h"
#include "export/exportformatter.h"
#include "export/exportoptions.h"

// standard
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

// Takes the next size bytes of output; false stops the export.
using ExportSink = std::function<bool(const char* data, size_t size)>;

enum class ExportOutcome { Written, ReadFailed, WriteFailed };

// Renders header, body and footer of range (cut to the document) to sink.
ExportOutcome writeExport(ByteSource& source, const ExportFormatter& formatter, const ExportRange& range,
                          const std::string& timeText, const ExportSink& sink);

// The export command: creates options.path (an existing file is replaced) and
// writes the export stamped with moment. Failures are shown through
// ShowMessage as errors: 61446 when the file cannot be created (nothing
// written), 61447 when a write fails (what was written stays), 61497 when the
// document cannot be read. Success is not announced. Returns success.
bool exportToFile(ByteSource& source, const ExportOptions& options, const ExportSettings& settings,
                  const ExportRange& range, std::time_t moment);

// The clipboard variant: the whole text in memory, with an empty path in the
// banner. Options are taken under the export pages' rules. Empty when the
// document cannot be read.
std::string exportToText(ByteSource& source, const ExportOptions& options, const ExportSettings& settings,
                         const ExportRange& range, std::time_t moment);
