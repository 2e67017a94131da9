// own
#include "frame/ui/dialogpage.h"

// Qt
#include <QKeyEvent>

CDialogPage::CDialogPage(QWidget* parent) : QWidget(parent) {}

void CDialogPage::keyPressEvent(QKeyEvent* event)
{
    // Taken here, so the dialog's default button and its Esc never see them.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
