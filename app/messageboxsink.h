#pragma once
// MessageBoxSink: shows ShowMessage's boxes as QMessageBox dialogs, owned by
// the main window (or the modal dialog in front of it), titled by the
// message's kind, with the standard buttons in the interface's language (the
// Qt translations loaded at start-up). Installed by the program at start-up.
// UI thread only.

// own
#include "settings/showmessage.h"

class MessageBoxSink : public MessageSink {
public:
    int show(const std::string& title, const std::string& text, unsigned flags) override;
};
