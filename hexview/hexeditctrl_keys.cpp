// HexEditCtrl: the keyboard — caret keys with Shift extension, Tab, Delete,
// Backspace, Insert and typed characters.

// own
#include "core/hexeditmodel.h"
#include "settings/showmessage.h"
#include "hexview/hexeditctrl.h"
#include "platform/codepage.h"
#include "resources/messageids.h"

// Qt
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

bool HexEditCtrl::event(QEvent* event)
{
    // Tab switches columns here instead of moving the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            m_commitTimer.stop();
            m_model.setCaretInHex(!m_model.caretInHex());
            scrollCaretIntoView();
            sendStatus();
            return true;
        }
    }
    return QWidget::event(event);
}

bool HexEditCtrl::refuseReadOnly()
{
    if (!m_model.readOnly())
        return false;
    ShowMessage(msg::CompareModeReadOnly, MessageWarning);
    return true;
}

void HexEditCtrl::keyPressEvent(QKeyEvent* event)
{
    if (handleMoveKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Delete:
        deleteSelection();
        return;
    case Qt::Key_Insert:
        m_commitTimer.stop();
        m_model.toggleInsertMode();
        sendStatus();
        return;
    case Qt::Key_Backspace:
        m_commitTimer.stop();
        m_model.backspace();
        scrollCaretIntoView();
        return;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    typeText(text);
}

void HexEditCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
    event->accept();
}

bool HexEditCtrl::handleMoveKey(QKeyEvent* event)
{
    const int64_t size = m_model.size();
    const int64_t caret = m_model.caret();
    const int64_t bpl = m_geometry.bpl;
    const int64_t page = dataLinesOnPage() * bpl;
    int64_t target = 0;
    switch (event->key()) {
    case Qt::Key_Left: target = caret - 1; break;
    case Qt::Key_Right: target = caret + 1; break;
    case Qt::Key_Up: target = caret - bpl; break;
    case Qt::Key_Down: target = caret + bpl; break;
    case Qt::Key_PageUp: target = caret - page; break;
    case Qt::Key_PageDown: target = caret + page; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = size; break;
    default: return false;
    }
    // Home and End already go to the document's ends, so Ctrl+Home and
    // Ctrl+End (what users of other editors press for that) do the same.
    const bool documentEnd = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if ((event->modifiers() & Qt::AltModifier) || ((event->modifiers() & Qt::ControlModifier) && !documentEnd))
        return false;
    m_commitTimer.stop();
    moveCaret(std::clamp<int64_t>(target, 0, size), (event->modifiers() & Qt::ShiftModifier) != 0);

    // Paging and Home/End move the top line directly when the caret left the page.
    const int64_t caretLine = m_model.caret() / bpl;
    const bool offPage = caretLine < m_topLine || caretLine >= m_topLine + std::max(1, visibleLines());
    if (offPage) {
        switch (event->key()) {
        case Qt::Key_PageUp: scrollToLine(std::max<int64_t>(0, m_topLine - page / bpl)); break;
        case Qt::Key_PageDown: scrollToLine(m_topLine + page / bpl); break;
        case Qt::Key_Home: scrollToLine(0); break;
        // The last page of data fills the view, its last line at the bottom.
        case Qt::Key_End:
            scrollToLine(m_geometry.totalLines(size) - std::max(1, visibleLines()));
            break;
        default: break;
        }
    }
    scrollCaretIntoView();
    return true;
}

void HexEditCtrl::moveCaret(int64_t target, bool extend)
{
    const int64_t caret = m_model.caret();
    const int64_t size = m_model.size();
    if (!extend) {
        m_model.clickAt(target);
        return;
    }
    if (target == caret)
        return;
    int64_t anchor = m_model.anchor();
    if (!m_model.hasSelection())
        anchor = target > caret ? caret : caret - 1;
    if (size <= 0 || anchor < 0)
        return;
    const int64_t selEnd = target > anchor ? target - 1 : target;
    m_model.setCaretAndSelection(target, anchor, selEnd);
}

void HexEditCtrl::typeText(const QString& text)
{
    if (m_model.readOnly()) {
        refuseReadOnly();
        return;
    }
    if (!m_model.pending().active)
        scrollCaretIntoView();
    if (m_model.caretInHex()) {
        for (QChar c : text) {
            if (c == QLatin1Char('\t') || c.unicode() >= 0x80)
                continue;
            m_model.typeHexDigit(char(c.unicode()));
        }
    } else if (!textencoding::isCodePageSet(textEncoding())) {
        typeEncodedText(text);
    } else {
        // Each character becomes its bytes in the code page (two for a
        // Chinese character).
        for (QChar c : text) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\b'))
                continue;
            const std::string bytes = c.unicode() < 0x80 ? std::string(1, char(c.unicode()))
                                                          : platform::utf8ToAnsi(QString(c).toStdString());
            for (char byte : bytes)
                m_model.typeCharacter(uint8_t(byte));
        }
    }
    m_model.refreshCache();
    scrollCaretIntoView();
    updateCaretRect();
    update();
    if (m_model.pending().active)
        m_commitTimer.start(kCommitDelayMs, this);
}

// Each character (a whole code point, surrogate pairs included) becomes its
// bytes in the view's encoding; one the encoding has no bytes for is not
// typed, and the bell says so.
void HexEditCtrl::typeEncodedText(const QString& text)
{
    const TextEncoding encoding = textEncoding();
    for (char32_t c : text.toUcs4()) {
        if (c == U'\t' || c == U'\b')
            continue;
        std::string bytes;
        if (!textencoding::encode(encoding, QString::fromUcs4(&c, 1).toStdString(), bytes) || bytes.empty()) {
            QApplication::beep();
            continue;
        }
        for (char byte : bytes)
            m_model.typeCharacter(uint8_t(byte));
    }
}
