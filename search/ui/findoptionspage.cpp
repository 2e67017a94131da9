// own
#include "search/ui/findoptionspage.h"

// Qt
#include <QKeyEvent>

FindOptionsPage::FindOptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("id144"));
}

void FindOptionsPage::keyPressEvent(QKeyEvent* event)
{
    // Swallowed here, the keys never reach the dialog's default and cancel
    // handling.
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
