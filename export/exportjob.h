#pragma once
// The export command's long job: writeExportFile on the runner's worker while
// the progress display shows how much of the range is done. Cancel stops
// after the block in progress (about 64 KiB of the range) and, like any
// failure, removes the new file: the path keeps what it held before.
//
// Called on the interface thread; returns after the worker has ended. The
// source must stay readable until then (nothing else touches the document
// meanwhile).

// own
#include "export/exportwriter.h"

// standard
#include <string>

class JobRunner;

// Prepares the runner's status (title 61660, no status text, cancel
// cleared) and runs the export once the display is up.
ExportFileOutcome runExportJob(JobRunner& runner, ByteSource& source, const ExportFormatter& formatter,
                               const ExportRange& range, const std::string& timeText, const std::string& path,
                               int& error);
