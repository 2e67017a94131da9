// own
#include "search/wrapquestion.h"
#include "resources/messageids.h"
#include "settings/profilefile.h"
#include "settings/showmessage.h"

namespace {

const char kSection[] = "SEC_DlgFindWarn_CFG";
const char kKey[] = "UnShow";

}  // namespace

bool WrapQuestion::ask(int direction)
{
    // Direction 0 uses the bit of value 1, and every other direction the bit of value 2. For
    // example, with UnShow 3, both directions are answered yes without asking.
    const unsigned bit = 1u << (direction == 0 ? 0 : 1);
    // With a null profile nothing is remembered, so the question is always shown.
    const unsigned remembered = m_profile != nullptr ? static_cast<unsigned>(m_profile->GetInt(kSection, kKey, 0)) : 0;
    if ((remembered & bit) != 0)
        return true;
    bool dontShowAgain = false;
    // Cancel ends the find and stores nothing, even if the check box was ticked.
    if (!show(direction, dontShowAgain))
        return false;
    // Read again: the other direction's bit may have been set meanwhile.
    if (dontShowAgain && m_profile != nullptr)
        m_profile->SetInt(kSection, kKey, static_cast<unsigned>(m_profile->GetInt(kSection, kKey, 0)) | bit);
    return true;
}

// ShowMessage offers no check box, so dontShowAgain stays false and this base version never
// remembers an answer.
bool WrapQuestion::show(int direction, bool& dontShowAgain)
{
    dontShowAgain = false;
    const int text = direction == 0 ? msg::WrapToEndQuestion : msg::WrapToStartQuestion;
    return ShowMessage(text, MessageWarning, MsgOkCancel) == MsgResultOk;
}
