#pragma once
// AppendAction (kind 0): new bytes behind the end of the document. Undo is
// local: the appended bytes are cut off again.

// own
#include "core/bytesaction.h"

class AppendAction : public BytesAction {
public:
    using BytesAction::BytesAction;
    void apply() override;
    void revert() override;
};
