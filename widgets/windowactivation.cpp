// own
#include "widgets/windowactivation.h"

// Qt
#include <QWidget>

void giveActivationBack(QWidget* owner)
{
    QWidget* window = owner != nullptr ? owner->window() : nullptr;
    // A null owner, or a hidden or already active window, is left alone.
    if (window == nullptr || !window->isVisible() || window->isActiveWindow())
        return;
    window->activateWindow();
}
