// own
#include "widgets/dialogwindow.h"

// Qt
#include <QApplication>
#include <QMainWindow>
#include <QWidget>

Qt::WindowFlags dialogWindowFlags()
{
    // CustomizeWindowHint: exactly the decorations named, no others added by
    // the window system's defaults.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

QWidget* dialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // The main window that is shown; one that is not (a frame being torn
    // down) only when there is no other.
    QMainWindow* hiddenFrame = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<QMainWindow*>(widget)) {
            if (frame->isVisible())
                return frame;
            if (!hiddenFrame)
                hiddenFrame = frame;
        }
    }
    if (hiddenFrame)
        return hiddenFrame;
    return QApplication::activeWindow();
}

void returnFocusTo(QWidget* owner)
{
    if (owner == nullptr || !owner->isVisible())
        return;
    QWidget* window = owner->window();
    window->raise();
    window->activateWindow();
}
