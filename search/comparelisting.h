#pragma once
// Listing the differences of two documents, in either mode (differencelist.h
// says what a list means). Both documents are read through their
// DocumentReaders in blocks; neither is ever held in memory whole.
//
// By offset: one sequential pass; a block in which both agree costs one
// comparison of memory.
// Aligned: the bytes both files begin and end with are passed over; the rest
// of each file is cut into content-defined chunks (a gear rolling hash picks
// the cut points, so an insertion moves the cuts only near it); equal chunks
// are paired in order, resynchronising after a mismatch on the nearest chunk
// that each file holds exactly once (a chunk that recurs, as in zeros or a
// repeated pattern, would pair the files at an arbitrary shift); what lies
// between two paired stretches has its equal head and tail passed over and
// the rest compared byte by byte with Myers' O(ND) difference algorithm,
// within a bound of size (16 MiB a side) and work. A stretch beyond that
// bound is compared by offset and its regions say so. Costs: reads each file about twice;
// memory is a few dozen bytes per chunk (about 16 KiB of data each).
//
// Runs on a job's worker (or any one thread); status may be null; a cancel
// is seen between two blocks.

// own
#include "search/differencelist.h"

class DocumentReader;
class JobStatus;

struct DifferenceListing {
    DifferenceList list;
    bool cancelled = false;   // the list holds what was found before the cancel
    bool readFailed = false;  // a document could not be read to its end
    bool completed() const { return !cancelled && !readFailed; }
};

DifferenceListing listDifferences(const DocumentReader& first, const DocumentReader& second, CompareMode mode,
                                  JobStatus* status);
