// own
#include "settings/modelresult.h"
#include "settings/fileerrortext.h"
#include "resources/stringtable.h"

ModelResult ModelResult::failure(int messageId, int kind)
{
    // The text is the string-table message for messageId, looked up at the time of the call and
    // shown unchanged.
    return failure(messageId, loadString(messageId), kind);
}

ModelResult ModelResult::failure(int messageId, std::string text, int kind)
{
    ModelResult result;
    result.m_ok = false;
    result.m_reason.messageId = messageId;
    result.m_reason.text = std::move(text);
    result.m_reason.kind = kind;
    return result;
}

ModelResult ModelResult::systemFailure(int error)
{
    ModelResult result;
    result.m_ok = false;
    // messageId stays 0 and kind stays MessageError; the text comes from fileErrorText, so an
    // error number with no text there makes a failure that showResult does not show.
    result.m_reason.text = fileErrorText(error);
    result.m_reason.error = error;
    return result;
}

ModelResult ModelResult::quietFailure()
{
    ModelResult result;
    // The reason stays empty, so hasMessage() is false and showResult() shows nothing.
    result.m_ok = false;
    return result;
}

bool showResult(const ModelResult& result)
{
    // A success and a failure without text show nothing; either way the result's ok() is returned.
    if (result.hasMessage())
        ShowMessage(result.reason().text, result.reason().kind);
    return result.ok();
}
