#pragma once
// Shared set-up of the document-core tests: a model over a temporary file,
// a listener that counts what the model reports, and a scripted message sink.

// own
#include "core/hexeditmodel.h"
#include "core/insertmode.h"
#include "settings/showmessage.h"
#include "tests/support/tempdir.h"

// third party
#include <gtest/gtest.h>

// standard
#include <string>
#include <vector>

struct RecordingListener : HexEditListener {
    int modified = 0;
    int clean = 0;
    std::string title;
    void documentModified() override { ++modified; }
    void documentClean() override { ++clean; }
    void diskTitleChanged(const std::string& text) override { title = text; }
};

// Answers every question with the next scripted answer and keeps the texts.
struct ScriptedSink : MessageSink {
    std::vector<int> answers;
    std::vector<std::string> texts;
    int show(const std::string&, const std::string& text, unsigned) override
    {
        texts.push_back(text);
        if (answers.empty())
            return MsgResultCancel;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setInsertMode(false);
        setMessageSink(&m_sink);
        m_model.setListener(&m_listener);
    }
    void TearDown() override
    {
        setMessageSink(nullptr);
        setInsertMode(false);
    }

    void open(const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(m_model.openSource(m_folder.write("doc.bin", bytes)));
    }

    std::vector<uint8_t> bytes()
    {
        std::vector<uint8_t> out(static_cast<size_t>(m_model.size()));
        EXPECT_TRUE(m_model.readRange(out.data(), m_model.size(), 0));
        return out;
    }

    // Reads through the pieces only (no view cache), count bytes at offset.
    std::vector<uint8_t> chainBytes(int64_t offset, int64_t count)
    {
        std::vector<uint8_t> out(static_cast<size_t>(count));
        m_model.chain().read(out.data(), count, offset);
        return out;
    }

    void type(const std::string& text) { m_model.typeText(text); }

    static std::vector<uint8_t> sequence(int count)
    {
        std::vector<uint8_t> out(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            out[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + 3);
        return out;
    }

    TempDir m_folder;
    HexEditModel m_model;
    RecordingListener m_listener;
    ScriptedSink m_sink;
};
