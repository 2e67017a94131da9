// own
#include "hexview/clipboard.h"
#include "platform/codepage.h"

// Qt
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Every caller checks the result for null before use.
QClipboard* systemClipboard() { return QGuiApplication::clipboard(); }

// The clipboard's text as code-page bytes; false when it holds no text.
bool readText(std::string& text)
{
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr)
        return false;
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasText())
        return false;
    // Qt's text goes to UTF-8 and then to code-page bytes, the form callers work with.
    text = platform::utf8ToAnsi(data->text().toStdString());
    return true;
}

}  // namespace

bool putClipboardText(const std::string& text)
{
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr)
        return false;
    // Cut at the first NUL; find() returns npos when there is none, and substr(0, npos) keeps the
    // whole string.
    const std::string terminated = text.substr(0, text.find('\0'));
    clipboard->clear();
    clipboard->setText(QString::fromStdString(platform::ansiToUtf8(terminated)));
    return true;
}

bool clipboardTextSize(int64_t& size)
{
    std::string text;
    if (!readText(text))
        return false;
    // Counted after conversion, so the size matches the bytes getClipboardText returns, not Qt's
    // character count.
    size = static_cast<int64_t>(text.size());
    return true;
}

bool clipboardHasText()
{
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText();
}

std::string getClipboardText(int64_t maxBytes)
{
    std::string text;
    // A maxBytes of 1 or less leaves no room besides the NUL, so nothing is returned.
    if (maxBytes <= 1 || !readText(text))
        return std::string();
    // Cut to maxBytes - 1 bytes: with maxBytes 5 and 8 bytes on the clipboard, the first 4 bytes
    // are returned.
    if (static_cast<int64_t>(text.size()) > maxBytes - 1)
        text.resize(static_cast<size_t>(maxBytes - 1));
    return text;
}
