// own
#include "search/ui/finddialog.h"
#include "search/ui/findbasedialog.h"
#include "widgets/windowactivation.h"

namespace {

// One script is shared by both dialogs, and while it is non-empty no dialog is shown.
FindDialogScript& script()
{
    static FindDialogScript instance;
    return instance;
}

bool execDialog(QWidget* parent, CProfileFile* profile, const FindDialogForm& form, FindDialogResult& result)
{
    CFindBaseDialog dialog(parent, profile, form);
    // The incoming result supplies the encoding before the dialog is shown.
    dialog.setTextEncoding(result.request.encoding);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Activation goes back to the parent whether the dialog was accepted or cancelled.
    giveActivationBack(parent);
    // On cancel the caller's result is left untouched.
    if (!accepted)
        return false;
    result = dialog.findResult();
    return true;
}

}  // namespace

void setFindDialogScript(FindDialogScript script_) { script() = std::move(script_); }

bool execFindDialog(QWidget* parent, CProfileFile* profile, FindDialogResult& result)
{
    if (script())
        return script()(false, result);
    return execDialog(parent, profile, CFindBaseDialog::findForm(), result);
}

bool execReplaceDialog(QWidget* parent, CProfileFile* profile, FindDialogResult& result)
{
    if (script())
        return script()(true, result);
    return execDialog(parent, profile, CFindBaseDialog::replaceForm(), result);
}
