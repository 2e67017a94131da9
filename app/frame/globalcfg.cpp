// own
#include "app/frame/globalcfg.h"
#include "settings/showmessage.h"
#include "desktop/shellmenu.h"
#include "platform/filesystem.h"
#include "resources/stringtable.h"

namespace {

struct GlobalCfgChoice {
    bool configured = false;
    std::string profilePath;
    bool saveAtEnd = true;
    bool created = false;
};

GlobalCfgChoice& choice()
{
    static GlobalCfgChoice value;
    return value;
}

}  // namespace

CGlobalCfg::CGlobalCfg() : CGlobalCfg(defaultProfilePath(), true) {}

CGlobalCfg::CGlobalCfg(const std::string& profilePath, bool saveAtEnd)
    : m_profile(profilePath), m_settings(globalSettings()), m_types(sharedTypeRegistry()),
      m_jobStatus(sharedJobStatus()), m_saveAtEnd(saveAtEnd)
{
    m_settings = GlobalSettings();
    m_settings.load(m_profile);
    // The recent bookmark sets belong to the user's program state; a
    // scripted run with a borrowed profile neither reads nor writes them.
    if (m_saveAtEnd)
        m_bookmarks.LoadRecent();
}

CGlobalCfg::~CGlobalCfg()
{
    if (!m_saveAtEnd)
        return;
    if (!m_profile.path().empty()) {
        if (statusBarType() != nullptr)
            m_settings.statusBarStruct = statusBarType()->name();
        m_settings.save(m_profile);
    }
    m_bookmarks.SaveRecent();
}

const TypeNode* CGlobalCfg::statusBarType() const
{
    if (const TypeNode* type = m_types.findType(m_settings.statusBarStruct))
        return type;
    return m_types.findType("int");
}

int CGlobalCfg::ShowMessage(const std::string& text, int kind, unsigned flags)
{
    return ::ShowMessage(text, kind, flags);
}

int CGlobalCfg::ShowMessage(int stringId, int kind, unsigned flags)
{
    return ShowMessage(loadString(stringId), kind, flags);
}

void CGlobalCfg::RegisterShellMenu(int on)
{
    // The menu entries call the helper installed beside this program. As
    // with any registration, a refusal (a read-only folder) is not reported:
    // the setting is kept and the menu stays as it was.
    const std::string helper = platform::joinPath(platform::executableFolder(), "dravik-open");
    desktop::registerShellMenu(on != 0, helper, desktop::ShellMenuPlaces::current());
}

std::string CGlobalCfg::defaultProfilePath()
{
    return platform::joinPath(platform::configFolder(), "global.ini");
}

void configureGlobalCfg(const std::string& profilePath, bool saveAtEnd)
{
    GlobalCfgChoice& chosen = choice();
    if (chosen.created)
        return;
    chosen.configured = true;
    chosen.profilePath = profilePath;
    chosen.saveAtEnd = saveAtEnd;
}

CGlobalCfg& globalCfg()
{
    GlobalCfgChoice& chosen = choice();
    chosen.created = true;
    static CGlobalCfg object = chosen.configured ? CGlobalCfg(chosen.profilePath, chosen.saveAtEnd) : CGlobalCfg();
    return object;
}
