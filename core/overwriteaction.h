#pragma once
// OverwriteAction (kind 4): replacedLength bytes at offset replaced by the
// record's bytes (typing in overwrite mode, typing or pasting over a
// selection). Undo puts the pieces it took out back.

// own
#include "core/bytesaction.h"

class OverwriteAction : public BytesAction {
public:
    using BytesAction::BytesAction;
    void apply() override;
    void revert() override;
    bool writeInPlace(DataSource& target) override;
};
