#pragma once
// DeleteAction (kind 1): length bytes removed at offset. Undo puts the
// pieces it took out back.

// own
#include "core/editaction.h"

class DeleteAction : public EditAction {
public:
    DeleteAction(HexEditModel& window, int64_t offset, int64_t length)
        : EditAction(window, EditKind::Delete, offset, length, length) {}
    void apply() override;
    void revert() override;
};
