// own
#include "export/exporttarget.h"
#include "core/hexeditmodel.h"
#include "platform/replacefile.h"

bool exportReplacesDocument(const std::string& path, HexEditModel& model)
{
    platform::FileHandle* own = model.source().handle();
    platform::FileStatus ownStatus;
    if (own == nullptr || !own->valid() || !own->status(ownStatus))
        return false;
    platform::ReplaceTarget target;
    // A target that cannot be replaced at all is refused by the export itself.
    return platform::findReplaceTarget(path, target) && target.exists && target.status.sameFile(ownStatus);
}
