// own
#include "search/ui/wrapquestiondialog.h"

bool WrapQuestionDialog::show(int direction, bool& dontShowAgain)
{
    return WrapQuestion::show(direction, dontShowAgain);
}
