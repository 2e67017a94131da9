// own
#include "checksum/documentchecksum.h"
#include "checksum/modelbytesource.h"
#include "core/hexeditmodel.h"

ChecksumOutcome RunChecksumJob(JobRunner& runner, HexEditModel& model, const std::vector<int32_t>& ids, int scope,
                               std::vector<std::string>& texts)
{
    // Commits first, so that the size and selection below, and the bytes read, include what was
    // typed but not yet applied.
    model.commitPending();
    int64_t start = 0;
    int64_t length = model.size();
    // Scope 0 with no selection keeps the whole-document range set above.
    if (scope == ChecksumScopeSelection && model.hasSelection()) {
        start = model.selectionStart();
        length = model.selectionLength();
    }
    ModelByteSource source(model);
    ChecksumJobResult result = runChecksumJob(runner, source, ids, start, length);
    texts = std::move(result.texts);
    return result.outcome;
}
