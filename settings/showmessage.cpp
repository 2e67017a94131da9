// own
#include "settings/showmessage.h"
#include "resources/stringtable.h"

// standard
#include <atomic>
#include <cstdio>

namespace {

// Writes "Title: text" to stderr. A question gets the answer that changes
// nothing (Cancel, or No when there is no Cancel), so a program without a
// user never destroys data by default.
class StderrSink : public MessageSink {
public:
    int show(const std::string& title, const std::string& text, unsigned flags) override
    {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        switch (flags & 0xF) {
        case MsgOkCancel:
        case MsgYesNoCancel:
            return MsgResultCancel;
        case MsgYesNo:
            return MsgResultNo;
        default:
            return MsgResultOk;
        }
    }
};

StderrSink g_defaultSink;
std::atomic<MessageSink*> g_sink{nullptr};

}  // namespace

void setMessageSink(MessageSink* sink) { g_sink.store(sink); }

MessageSink* messageSink()
{
    MessageSink* sink = g_sink.load();
    return sink != nullptr ? sink : &g_defaultSink;
}

int ShowMessage(const std::string& text, int kind, unsigned flags)
{
    const char* title = nullptr;
    unsigned defaultIcon = 0;
    switch (kind) {
    case MessageInformation: title = "Information"; defaultIcon = MsgIconInformation; break;
    case MessageWarning: title = "Warning"; defaultIcon = MsgIconQuestion; break;
    case MessageError: title = "Error"; defaultIcon = MsgIconError; break;
    default: return MsgResultNone;
    }
    // Flags, when given, are the caller's full choice of buttons and icon.
    return messageSink()->show(title, text, flags != 0 ? flags : (MsgOk | defaultIcon));
}

int ShowMessage(int stringId, int kind, unsigned flags)
{
    return ShowMessage(loadString(stringId), kind, flags);
}
