#pragma once
// ModelResult: what a model operation that can fail gives back — success, or
// the reason it failed, worded as the message the user is to see. The model
// never shows the message itself: the interface passes the result to
// showResult() (a message box in the program, stderr in dravik-cli, a
// scripted sink in tests) or words it its own way from the error number.
//
// A failure may carry no text: the user declined a question that was asked
// before the call, or a check the caller installed refused; there is then
// nothing more to say. Plain value; any thread.

// own
#include "settings/showmessage.h"

// standard
#include <string>
#include <utility>

struct FailureReason {
    int messageId = 0;       // the string-table message, 0 when the text is not one
    std::string text;        // the message, its details filled in; empty: nothing to tell
    int kind = MessageError;  // how the message is shown (MessageKind)
    int error = 0;           // the system's error number behind it, when there is one
};

class [[nodiscard]] ModelResult {
public:
    ModelResult() = default;
    static ModelResult success() { return ModelResult(); }
    // The string-table message messageId, as it stands.
    static ModelResult failure(int messageId, int kind = MessageError);
    // The message messageId with its details filled in (text).
    static ModelResult failure(int messageId, std::string text, int kind = MessageError);
    // A failure worded from a system error number (fileErrorText).
    static ModelResult systemFailure(int error);
    // A failure with nothing to tell (the user already said no).
    static ModelResult quietFailure();

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const FailureReason& reason() const { return m_reason; }
    bool hasMessage() const { return !m_ok && !m_reason.text.empty(); }

private:
    bool m_ok = true;
    FailureReason m_reason;
};

// Shows the reason of a failed result through ShowMessage; nothing for a
// success or a failure without text. Returns result.ok(). Interface code and
// dravik-cli call it; model code never does.
bool showResult(const ModelResult& result);
