#pragma once
// MessageBoxSink: shows ShowMessage's boxes as QMessageBox dialogs, modal to
// the active window. Installed by the program at start-up. UI thread only.

// own
#include "frame/showmessage.h"

class MessageBoxSink : public MessageSink {
public:
    int show(const std::string& title, const std::string& text, unsigned flags) override;
};
