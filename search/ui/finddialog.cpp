// own
#include "search/ui/finddialog.h"

namespace {

FindDialogScript& script()
{
    static FindDialogScript instance;
    return instance;
}

}  // namespace

void setFindDialogScript(FindDialogScript script_) { script() = std::move(script_); }

bool execFindDialog(QWidget*, CProfileFile*, FindDialogResult& result)
{
    return script() ? script()(false, result) : false;
}

bool execReplaceDialog(QWidget*, CProfileFile*, FindDialogResult& result)
{
    return script() ? script()(true, result) : false;
}
