#pragma once
// ShowMessage: the one way the model reports to the user. The program installs
// a sink that shows a message box; tests install a scripted answerer;
// dravik-cli installs one that prints to stderr and answers as its flags say.
// Kinds: 0 Information, 1 Warning, 2 Error (titles "Information", "Warning",
// "Error"); any other kind shows nothing and returns 0.

// standard
#include <string>

// Buttons and icons, with the values of the classic message-box flags so that
// stored flag words keep their meaning.
enum MessageFlags : unsigned {
    MsgOk = 0x0,
    MsgOkCancel = 0x1,
    MsgYesNoCancel = 0x3,
    MsgYesNo = 0x4,
    MsgIconError = 0x10,
    MsgIconQuestion = 0x20,
    MsgIconWarning = 0x30,
    MsgIconInformation = 0x40,
    MsgDefaultButton2 = 0x100,
};
// Results: the identifier of the button pressed.
enum MessageResult : int { MsgResultNone = 0, MsgResultOk = 1, MsgResultCancel = 2, MsgResultYes = 6, MsgResultNo = 7 };

enum MessageKind : int { MessageInformation = 0, MessageWarning = 1, MessageError = 2 };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows one box; returns the MessageResult of the button pressed.
    virtual int show(const std::string& title, const std::string& text, unsigned flags) = 0;
};

// Installs the sink (not owned); nullptr restores the default, which writes to
// stderr and answers Ok/Yes-less questions with Cancel/No.
void setMessageSink(MessageSink* sink);
MessageSink* messageSink();

int ShowMessage(const std::string& text, int kind, unsigned flags = 0);
int ShowMessage(int stringId, int kind, unsigned flags = 0);
