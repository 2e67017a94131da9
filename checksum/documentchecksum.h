#pragma once
// The checksum command's job over a document: the chosen algorithms over the
// selection (scope 0) or the whole document (scope 1), through the model's
// edited bytes, as one long job of the given runner. Called on the interface
// thread; typed bytes still pending are committed first.

// own
#include "checksum/checksumjob.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class HexEditModel;
class JobRunner;

enum ChecksumScope : int { ChecksumScopeSelection = 0, ChecksumScopeDocument = 1 };

// texts receives one result text per identifier in list order (all empty for
// an empty document). Scope 0 without a selection takes the whole document.
ChecksumOutcome RunChecksumJob(JobRunner& runner, HexEditModel& model, const std::vector<int32_t>& ids, int scope,
                               std::vector<std::string>& texts);
