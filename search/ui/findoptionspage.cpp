// own
#include "search/ui/findoptionspage.h"

FindOptionsPage::FindOptionsPage(QWidget* parent) : InnerPage(parent)
{
    // Every page gets the name id144 here; a subclass may set its own name afterwards.
    setObjectName(QStringLiteral("id144"));
}
