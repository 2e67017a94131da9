// own
#include "hexview/sectorquestion.h"
#include "resources/messageids.h"
#include "settings/modelresult.h"
#include "settings/showmessage.h"

std::optional<SectorChanges> askSectorChanges(HexEditModel& model)
{
    // Nothing to save: Unanswered lets the callers move without a prompt.
    if (!model.sectorHasChanges())
        return SectorChanges::Unanswered;
    // Any answer other than Yes or No, Cancel included, gives nullopt, which the callers take as
    // no move.
    switch (ShowMessage(msg::SaveSectorChangesQuestion, MessageWarning, MsgYesNoCancel)) {
    case MsgResultYes: return SectorChanges::Write;
    case MsgResultNo: return SectorChanges::Discard;
    default: return std::nullopt;
    }
}

namespace {

// Shared by the three moves: asks first, leaves the model untouched and returns false on Cancel,
// otherwise moves and then shows the result of the sector write.
template <typename Move>
bool moveAsking(HexEditModel& model, Move move)
{
    const std::optional<SectorChanges> changes = askSectorChanges(model);
    if (!changes)
        return false;
    const bool moved = move(*changes);
    // Shown after every move that was not cancelled, whatever the move returned.
    showResult(model.lastSectorWrite());
    return moved;
}

}  // namespace

bool moveSectorAsking(HexEditModel& model, SectorMove move)
{
    // The lambda captures by reference; moveAsking calls it before this function returns.
    return moveAsking(model, [&](SectorChanges changes) { return model.moveSector(move, changes); });
}

bool goToSectorAsking(HexEditModel& model, int64_t sector)
{
    return moveAsking(model, [&](SectorChanges changes) { return model.goToSector(sector, changes); });
}

bool goToSectorFromAsking(HexEditModel& model, GoToOrigin origin, int64_t number)
{
    return moveAsking(model, [&](SectorChanges changes) { return model.goToSectorFrom(origin, number, changes); });
}
