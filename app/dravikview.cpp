// own
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "frame/ui/mainframe.h"

// Qt
#include <QVBoxLayout>

CDravikView::CDravikView(CMainFrame* frame, QWidget* parent) : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("dravikView"));
    m_pane = new EditorPane(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pane);
    setFocusProxy(m_pane);

    connect(m_pane, &EditorPane::caretMoved, this, [this](int64_t offset) {
        m_caret = offset;
        if (m_frame)
            m_frame->showCaretOffset(offset);
    });
    connect(m_pane, &EditorPane::sizeChanged, this, [this](int64_t size) {
        if (m_frame)
            m_frame->showDocumentSize(size);
    });
}

void CDravikView::activated()
{
    if (!m_frame)
        return;
    m_frame->showCaretOffset(m_caret);
    m_frame->showDocumentSize(m_pane->documentSize());
}

bool CDravikView::commandState(int, CommandState&) { return false; }

bool CDravikView::runCommand(int) { return false; }
