// own
#include "app/textencodingmenu.h"
#include "app/frame/globalcfg.h"
#include "core/textencoding.h"
#include "hexview/hexeditctrl.h"

// Qt
#include <QAction>
#include <QMenu>

namespace textencodingmenu {

namespace {

const char kSection[] = "SEC_TEXTENCODING_CFG";
const char kEncodingKey[] = "Encoding";

// A null view ignores the choice, so nothing is stored either. Otherwise the view, the default for
// later views and the profile all receive the encoding, stored under its display name.
void choose(HexEditCtrl* view, TextEncoding encoding)
{
    if (view == nullptr)
        return;
    view->setTextEncoding(encoding);
    HexEditCtrl::setDefaultTextEncoding(encoding);
    globalCfg().profile().SetString(kSection, kEncodingKey, textencoding::nameOf(encoding));
}

// Rebuilds every entry from scratch. With no view in front, all entries are disabled and
// unchecked.
void fill(QMenu* menu, const std::function<HexEditCtrl*()>& activeView)
{
    menu->clear();
    HexEditCtrl* view = activeView();
    for (TextEncoding encoding : textencoding::all()) {
        QAction* entry = menu->addAction(QString::fromUtf8(textencoding::nameOf(encoding)));
        // Object names use the command-line name, giving each action a name that does not depend
        // on the display text.
        entry->setObjectName(QStringLiteral("textEncoding_") + QString::fromStdString(textencoding::cliName(encoding)));
        entry->setCheckable(true);
        entry->setEnabled(view != nullptr);
        entry->setChecked(view != nullptr && view->textEncoding() == encoding);
        // The view in front is asked again when the entry is triggered rather than captured at
        // fill time.
        QObject::connect(entry, &QAction::triggered, menu, [activeView, encoding] { choose(activeView(), encoding); });
    }
}

}  // namespace

void loadSettings()
{
    const std::string name = globalCfg().profile().GetString(kSection, kEncodingKey);
    // Whatever fromName makes of the stored name, including a missing one, becomes the default for
    // new views.
    HexEditCtrl::setDefaultTextEncoding(textencoding::fromName(name));
}

void attach(QMenu* menu, std::function<HexEditCtrl*()> activeView)
{
    // The menu is filled once now and again before each opening, so the checks follow the view in
    // front.
    fill(menu, activeView);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, activeView] { fill(menu, activeView); });
}

}  // namespace textencodingmenu
