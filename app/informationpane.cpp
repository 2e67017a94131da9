// own
#include "app/informationpane.h"
#include "resources/commandids.h"

// Qt
#include <QPlainTextEdit>

// Wrapping at the widget's width keeps long lines inside the box, so it never needs horizontal
// scrolling; the frame is a one-pixel box.
InformationPane::InformationPane() : m_box(new QPlainTextEdit)
{
    m_box->setObjectName(QStringLiteral("informationBox"));
    m_box->setFrameShape(QFrame::Box);
    m_box->setLineWidth(1);
    m_box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

int InformationPane::paneId() const { return pane::Information; }

QWidget* InformationPane::widget() const { return m_box; }
