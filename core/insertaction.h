#pragma once
// InsertAction (kind 2): new bytes inserted at an offset inside the document.
// Undo is local: the inserted bytes are removed again.

// own
#include "core/bytesaction.h"

class InsertAction : public BytesAction {
public:
    using BytesAction::BytesAction;
    void apply() override;
    void revert() override;
};
