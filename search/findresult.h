#pragma once
// FindResult: one row of the find results pane - a match and the document
// window (its SearchEngine) that owns the record. The engine keeps its
// records until its next find all or its destruction; a pane row that points
// to a record must be dropped or made inert when the engine frees them
// (SearchEngine::resultsReleased tells when).

// own
#include "search/searchhit.h"

class SearchEngine;

struct FindResult {
    SearchHit hit;  // start and end of one match; repeat unused
    SearchEngine* window = nullptr;
};
