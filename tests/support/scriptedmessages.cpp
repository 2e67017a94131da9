// own
#include "tests/support/scriptedmessages.h"

ScriptedMessages::ScriptedMessages(std::initializer_list<int> answers) : m_answers(answers)
{
    // The previous sink is kept so the destructor can restore it, which lets guards nest.
    m_previous = messageSink();
    setMessageSink(this);
}

ScriptedMessages::~ScriptedMessages() { setMessageSink(m_previous); }

std::vector<std::string> ScriptedMessages::texts() const
{
    std::vector<std::string> result;
    for (const Shown& message : m_shown)
        result.push_back(message.text);
    return result;
}

int ScriptedMessages::show(const std::string& title, const std::string& text, unsigned flags)
{
    // Every message is recorded, including ones with only an OK button.
    m_shown.push_back({title, text, flags});
    // A box with only an OK button asks nothing.
    if ((flags & 0xF) == MsgOk)
        return MsgResultOk;
    // Once the script is used up, questions get the default answer and are counted.
    if (m_answers.empty()) {
        ++m_unanswered;
        return m_defaultAnswer;
    }
    // Scripted answers are used first in, first out.
    int result = m_answers.front();
    m_answers.pop_front();
    return result;
}
