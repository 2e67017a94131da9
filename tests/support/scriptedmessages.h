#pragma once
// ScriptedMessages: a message sink for tests. While it lives, every
// ShowMessage is recorded instead of shown, and questions are answered from a
// script of results given in advance. A question with no scripted answer left
// is answered with defaultAnswer (Cancel unless changed) and counted in
// unansweredQuestions(), so a test can assert that nothing unexpected was asked.

// own
#include "settings/showmessage.h"

// standard
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

class ScriptedMessages : public MessageSink {
public:
    struct Shown {
        std::string title;
        std::string text;
        unsigned flags = 0;
    };

    // Installs itself; the destructor puts the previous sink back.
    explicit ScriptedMessages(std::initializer_list<int> answers = {});
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void answer(int result) { m_answers.push_back(result); }
    void setDefaultAnswer(int result) { m_defaultAnswer = result; }

    const std::vector<Shown>& shown() const { return m_shown; }
    // Texts of the messages shown, in order.
    std::vector<std::string> texts() const;
    int unansweredQuestions() const { return m_unanswered; }
    void clear() { m_shown.clear(); }

    int show(const std::string& title, const std::string& text, unsigned flags) override;

private:
    MessageSink* m_previous = nullptr;
    std::deque<int> m_answers;
    std::vector<Shown> m_shown;
    int m_defaultAnswer = MsgResultCancel;
    int m_unanswered = 0;
};
