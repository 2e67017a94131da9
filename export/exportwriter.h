#pragma once
// Writing an export: the banner and declaration, the body and the closing
// line, to a file (the export command), to any sink (dravik-cli) or into one
// string (Copy as C / Java source).
//
// The body visits the document piece by piece: every piece inside the range
// starts a new line, so a piece border ends the line before it early (a short
// line) and, in C and Java, ends the element too. Bytes are read in blocks of
// whole lines, never the whole range at once; output reaches the sink in
// blocks of about 64 KiB. Runs on the calling thread; the export command
// runs it as a long job (export/exportjob.h) with progress and Cancel.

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
// Told how many bytes of the range are rendered, after every block read
// (about 64 KiB); false cancels the export there.
using ExportProgress = std::function<bool(int64_t done)>;

enum class ExportOutcome { Written, ReadFailed, WriteFailed, Cancelled };

// Renders header, body and footer of range (cut to the document) to sink.
// progress may be empty.
ExportOutcome writeExport(ByteSource& source, const ExportFormatter& formatter, const ExportRange& range,
                          const std::string& timeText, const ExportSink& sink,
                          const ExportProgress& progress = ExportProgress());

// An export to a file, for the export command and dravik-cli: written to a
// new file beside path that is renamed over it once complete (links followed,
// permissions kept, platform/replacefile.h), so that a failure never leaves
// half an export under the name and a folder, FIFO or device at path is
// refused before anything is written. error receives the error number of a
// failure (errno or platform::FileError). A cancel through progress, like
// every failure, removes the new file and leaves path as it was.
enum class ExportFileOutcome { Written, CannotCreate, ReadFailed, WriteFailed, Cancelled };
ExportFileOutcome writeExportFile(ByteSource& source, const ExportFormatter& formatter, const ExportRange& range,
                                  const std::string& timeText, const std::string& path, int& error,
                                  const ExportProgress& progress = ExportProgress());

// Shows the failure of an export to path through ShowMessage as an error:
// 61602 when what stands at the path is no regular file, 61446 when the file
// cannot be created, 61447 when a write fails, 61497 when the document cannot
// be read. Nothing for Written and Cancelled (the user's own choice).
void reportExportOutcome(ExportFileOutcome outcome, const std::string& path, int error);

// A whole export on the calling thread, without progress: replaces
// options.path with the export stamped with moment (writeExportFile).
// Failures are shown as reportExportOutcome shows them; in every case the
// path is left as it was. Success is not announced. Returns success.
bool exportToFile(ByteSource& source, const ExportOptions& options, const ExportSettings& settings,
                  const ExportRange& range, std::time_t moment);

// The clipboard variant: the whole text in memory, with an empty path in the
// banner. Options are taken under the export pages' rules. Empty when the
// document cannot be read.
std::string exportToText(ByteSource& source, const ExportOptions& options, const ExportSettings& settings,
                         const ExportRange& range, std::time_t moment);
