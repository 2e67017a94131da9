// own
#include "app/editorpane.h"
#include "frame/showmessage.h"
#include "platform/file.h"
#include "platform/filesystem.h"

// Qt
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// How much of the source the placeholder shows.
constexpr int64_t kDumpBytes = 64 * 1024;

QString dumpLine(int64_t offset, const unsigned char* bytes, int count)
{
    QString line = QStringLiteral("%1  ").arg(offset, 8, 16, QLatin1Char('0')).toUpper();
    for (int i = 0; i < 16; ++i) {
        line += i < count ? QStringLiteral("%1 ").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper()
                          : QStringLiteral("   ");
        if (i == 7)
            line += QLatin1Char(' ');
    }
    line += QLatin1Char(' ');
    for (int i = 0; i < count; ++i)
        line += bytes[i] >= 0x20 && bytes[i] < 0x7F ? QChar(bytes[i]) : QChar('.');
    return line;
}

}  // namespace

EditorPane::EditorPane(QWidget* parent) : QWidget(parent)
{
    m_placeholder = new QPlainTextEdit(this);
    m_placeholder->setObjectName(QStringLiteral("hexEditPlaceholder"));
    m_placeholder->setReadOnly(true);
    m_placeholder->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_placeholder->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("Courier New"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                      QStringLiteral("WenQuanYi Micro Hei Mono")});
    m_placeholder->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_placeholder);
    setFocusProxy(m_placeholder);
}

QWidget* EditorPane::editorWindow() const { return m_placeholder; }

bool EditorPane::openSource(const QString& path, bool isDisk)
{
    (void)isDisk;  // devices are read through the same handle here
    platform::FileHandle file = platform::FileHandle::open(path.toStdString(), platform::Access::Read);
    if (!file.valid())
        return false;
    int64_t size = file.size();
    if (size < 0)
        return false;
    QByteArray bytes(int(std::min(size, kDumpBytes)), '\0');
    int64_t got = file.read(0, bytes.data(), bytes.size());
    if (got < 0)
        return false;
    bytes.truncate(int(got));
    m_sourcePath = path;
    m_size = size;
    showDump(bytes);
    emit sizeChanged(m_size);
    emit caretMoved(0);
    return true;
}

void EditorPane::showDump(const QByteArray& bytes)
{
    QStringList lines;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (int64_t offset = 0; offset < bytes.size(); offset += 16)
        lines << dumpLine(offset, data + offset, int(std::min<int64_t>(16, bytes.size() - offset)));
    m_placeholder->setPlainText(lines.join(QLatin1Char('\n')));
}

bool EditorPane::saveTo(const QString& path)
{
    const std::string target = path.toStdString();
    if (m_sourcePath.isEmpty()) {
        // An untitled document without bytes: an empty file.
        platform::FileHandle file = platform::FileHandle::open(target, platform::Access::ReadWrite,
                                                               platform::Disposition::CreateAlways);
        if (file.valid())
            return true;
        ShowMessage(61446, MessageError);
        return false;
    }
    if (platform::absolutePath(target) == platform::absolutePath(m_sourcePath.toStdString()))
        return true;  // no edits: the source already holds the document's bytes
    if (platform::copyFile(m_sourcePath.toStdString(), target, false))
        return true;
    ShowMessage(61494, MessageError);
    return false;
}

void EditorPane::commitPending() {}
