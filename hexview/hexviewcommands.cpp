// own
#include "hexview/hexviewcommands.h"
#include "hexview/sectorquestion.h"
#include "core/hexeditmodel.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "hexview/hexeditctrl.h"
#include "hexview/hexviewfont.h"
#include "structures/quickview.h"
#include "structures/typenode.h"
#include "structures/typeregistry.h"

namespace hexcommands {

namespace {

using quickview::SizeChoice;

// Maps the six type-size commands to a size choice. Any other id returns false, so callers go on
// to their switch.
bool sizeChoiceOf(int id, SizeChoice& choice)
{
    switch (id) {
    case cmd::TypeByte: choice = SizeChoice::Byte; return true;
    case cmd::TypeShort: choice = SizeChoice::Short; return true;
    case cmd::TypeLong: choice = SizeChoice::Long; return true;
    case cmd::TypeQuad: choice = SizeChoice::Quad; return true;
    case cmd::TypeFloat: choice = SizeChoice::Float; return true;
    case cmd::TypeDouble: choice = SizeChoice::Double; return true;
    default: return false;
    }
}

// On a disk these commands move by sectors and relayout the view only when a move took place.
// Otherwise they page the view, and LastSector, or any other id, goes to the last line.
void sectorCommand(HexEditCtrl& view, int id)
{
    HexEditModel& model = view.model();
    if (model.isDisk()) {
        const SectorMove move = id == cmd::PreviousSector ? SectorMove::Previous
                                : id == cmd::NextSector   ? SectorMove::Next
                                : id == cmd::FirstSector  ? SectorMove::First
                                                          : SectorMove::Last;
        if (moveSectorAsking(model, move))
            view.relayout();
        return;
    }
    switch (id) {
    case cmd::PreviousSector: view.pageUp(); break;
    case cmd::NextSector: view.pageDown(); break;
    case cmd::FirstSector: view.toTop(); break;
    default: view.toLastLine(); break;
    }
}

}  // namespace

// Returns true when the id is one of the view's commands, filling checked or enabled. Size
// commands are checked when the status bar type matches that size.
bool commandState(HexEditCtrl& view, int id, CommandState& state)
{
    HexEditModel& model = view.model();
    const GlobalSettings& settings = globalSettings();
    SizeChoice choice;
    if (sizeChoiceOf(id, choice)) {
        state.checked = quickview::statusTypeMatches(sharedTypeRegistry(), settings.statusBarStruct, choice);
        return true;
    }
    switch (id) {
    // Pending typing alone enables Undo, since runCommand commits it before undoing.
    case cmd::Undo: state.enabled = model.canUndo() || model.pending().active; return true;
    case cmd::Redo: state.enabled = model.canRedo(); return true;
    case cmd::Delete: state.enabled = model.size() > 0 && !model.readOnly(); return true;
    case cmd::SelectAll: state.enabled = model.size() > 0; return true;
    // The settings store these flags as ints; any non-zero value counts as set.
    case cmd::OffsetDecimal: state.checked = settings.isOffsetInHex == 0; return true;
    case cmd::OffsetHex: state.checked = settings.isOffsetInHex != 0; return true;
    case cmd::LittleEndian: state.checked = settings.isBigEndian == 0; return true;
    case cmd::BigEndian: state.checked = settings.isBigEndian != 0; return true;
    case cmd::Signed: state.checked = settings.isSigned != 0; return true;
    case cmd::Unsigned: state.checked = settings.isSigned == 0; return true;
    case cmd::ToggleInsertMode:
    case cmd::ZoomIn:
    case cmd::ZoomOut:
    case cmd::PreviousSector:
    case cmd::NextSector:
    case cmd::FirstSector:
    case cmd::LastSector: state.enabled = true; return true;
    default: return false;
    }
}

// fontChanged tells the caller that the shared view font was rebuilt; this function does not
// redraw or relayout for it.
bool runCommand(HexEditCtrl& view, int id, bool& fontChanged)
{
    HexEditModel& model = view.model();
    GlobalSettings& settings = globalSettings();
    fontChanged = false;
    SizeChoice choice;
    if (sizeChoiceOf(id, choice)) {
        // The type name comes from the size and the current signedness. It is stored only if the
        // registry knows it, but the status is sent either way.
        const std::string name = quickview::typeForSize(choice, settings.isSigned != 0);
        if (const TypeNode* type = sharedTypeRegistry().findType(name))
            settings.statusBarStruct = type->name();
        view.sendStatus();
        return true;
    }
    switch (id) {
    case cmd::Undo:
        // Typing still pending is committed first, so undo and redo act on a document that holds
        // it.
        view.commitTyping();
        model.undoLast();
        break;
    case cmd::Redo:
        view.commitTyping();
        model.redoNext();
        break;
    case cmd::Delete: view.deleteSelection(); break;
    case cmd::SelectAll: view.selectAll(); break;
    case cmd::OffsetDecimal:
    case cmd::OffsetHex: settings.isOffsetInHex = id == cmd::OffsetHex ? 1 : 0; break;
    case cmd::LittleEndian:
    case cmd::BigEndian: settings.isBigEndian = id == cmd::BigEndian ? 1 : 0; break;
    case cmd::Signed:
    case cmd::Unsigned:
        settings.isSigned = id == cmd::Signed ? 1 : 0;
        // The status bar type is switched to the matching signed or unsigned type as well.
        settings.statusBarStruct = quickview::switchSignedness(sharedTypeRegistry(), settings.statusBarStruct, id == cmd::Signed);
        break;
    case cmd::ToggleInsertMode:
        view.commitTyping();
        model.toggleInsertMode();
        break;
    case cmd::ZoomIn:
    case cmd::ZoomOut: {
        const int size = nextFontSize(settings.fontSize, id == cmd::ZoomIn);
        // At the size limit nothing changes and fontChanged stays false.
        if (size == settings.fontSize)
            return true;
        settings.fontSize = size;
        rebuildHexViewFont();
        fontChanged = true;
        return true;
    }
    case cmd::PreviousSector:
    case cmd::NextSector:
    case cmd::FirstSector:
    // Sector and zoom commands return before the shared status send and repaint below.
    case cmd::LastSector: sectorCommand(view, id); return true;
    default: return false;
    }
    // Reached only by the commands that break out of the switch.
    view.sendStatus();
    view.update();
    return true;
}

}  // namespace hexcommands
