// own
#include "widgets/innerpage.h"

// Qt
#include <QKeyEvent>

void InnerPage::keyPressEvent(QKeyEvent* event)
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
