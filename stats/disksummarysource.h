#pragma once
// The summary of a disk document covers the whole drive or disk, not only
// the sector the document shows: diskSummarySource reads the device (a
// handle of its own, so the worker's reads never meet the document's) with
// the shown sector's edited bytes laid over it, as the document reads them
// at the moment the source is made. Offsets are device offsets.
//
// Made on the model's thread; the source may then be read from any thread.
// An empty source (no read) when the model is no disk document or its
// device cannot be read a second time.

// own
#include "stats/summaryworker.h"

class HexEditModel;

// The bytes the summary of a disk document covers: the device's size.
int64_t diskSummarySize(const HexEditModel& model);
SummarySource diskSummarySource(HexEditModel& model);
