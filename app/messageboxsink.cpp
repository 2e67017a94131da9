// own
#include "app/messageboxsink.h"
#include "widgets/dialogwindow.h"

// Qt
#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon iconOf(unsigned flags)
{
    switch (flags & 0xF0) {
    case MsgIconError: return QMessageBox::Critical;
    case MsgIconQuestion: return QMessageBox::Question;
    case MsgIconWarning: return QMessageBox::Warning;
    case MsgIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int MessageBoxSink::show(const std::string& title, const std::string& text, unsigned flags)
{
    // The box belongs to the main window (or the dialog in front of it), so
    // the focus returns there when it closes. A message with no title of its
    // own carries the program's name.
    const QString caption = title.empty() ? QStringLiteral("Dravik") : QString::fromStdString(title);
    QWidget* owner = dialogOwner();
    QMessageBox box(iconOf(flags), caption, QString::fromStdString(text), QMessageBox::NoButton, owner,
                    dialogWindowFlags());
    QList<QPair<QMessageBox::StandardButton, int>> buttons;
    switch (flags & 0xF) {
    case MsgOkCancel: buttons = {{QMessageBox::Ok, MsgResultOk}, {QMessageBox::Cancel, MsgResultCancel}}; break;
    case MsgYesNoCancel:
        buttons = {{QMessageBox::Yes, MsgResultYes}, {QMessageBox::No, MsgResultNo},
                   {QMessageBox::Cancel, MsgResultCancel}};
        break;
    case MsgYesNo: buttons = {{QMessageBox::Yes, MsgResultYes}, {QMessageBox::No, MsgResultNo}}; break;
    default: buttons = {{QMessageBox::Ok, MsgResultOk}}; break;
    }
    for (const auto& [button, result] : buttons)
        box.addButton(button);
    int defaultIndex = (flags & MsgDefaultButton2) && buttons.size() > 1 ? 1 : 0;
    box.setDefaultButton(buttons.at(defaultIndex).first);
    // Escape answers Cancel where there is one, else the last button (No / Ok).
    box.setEscapeButton(buttons.last().first);
    auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    box.hide();
    returnFocusTo(owner);
    for (const auto& [button, result] : buttons)
        if (button == pressed)
            return result;
    return MsgResultCancel;
}
