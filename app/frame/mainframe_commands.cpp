// The commands the main frame handles itself: panes, status bar, settings,
// the desktop's calculator and text editor, help and the web site, exit;
// then the commands a pane claims (the structure pane's), asked in the order
// the panes were given.

// own
#include "settings/showmessage.h"
#include "resources/commandids.h"
#include "app/frame/mainframe.h"
#include "app/toolcommands.h"
#include "app/overviewcommands.h"
#include "app/comparecommands.h"
#include "settings/ui/settingsdialog.h"
#include "app/frame/globalcfg.h"
#include "hexview/hexviewfont.h"
#include "widgets/dialogwindow.h"
#include "platform/filesystem.h"
#include "desktop/helpmanual.h"
#include "desktop/ui/helpwindow.h"

// Qt
#include <QDesktopServices>
#include <QFileInfo>
#include <QMdiArea>
#include <QStatusBar>
#include <QUrl>

namespace {
// The maker's page about the program.
const char kWebSite[] = "https://www.morvane.example/dravik/";
}  // namespace

// The pane a View menu command shows or hides; 0 when id is no such command.
int CMainFrame::paneOfCommand(int id) const
{
    if (id >= cmd::PaneChecksum && id <= cmd::PaneFindInFiles)
        return id + cmd::PaneCommandBase;
    for (const auto& entry : m_contents)
        if (entry->viewCommand() != 0 && entry->viewCommand() == id)
            return entry->paneId();
    return 0;
}

bool CMainFrame::commandState(int id, CommandState& state)
{
    if (const int paneId = paneOfCommand(id); paneId != 0) {
        state.enabled = true;
        state.checked = isPaneOpen(paneId);
        return true;
    }
    if (toolcommands::commandState(id, state) || comparecommands::commandState(*this, id, state)
        || overviewcommands::commandState(id, state))
        return true;
    switch (id) {
    case cmd::ViewStatusBar:
        state.enabled = true;
        state.checked = !statusBar()->isHidden();
        return true;
    case cmd::NextDocument:
    case cmd::PreviousDocument:
        state.enabled = m_mdiArea->subWindowList().size() > 1;
        return true;
    case cmd::Settings:
    case cmd::HelpContents:
    case cmd::HelpWebSite:
    case cmd::AppExit:
        state.enabled = true;
        return true;
    default:
        break;
    }
    for (const auto& entry : m_contents)
        if (CommandTarget* target = entry->commandTarget(); target != nullptr && target->commandState(id, state))
            return true;
    return false;
}

bool CMainFrame::runCommand(int id)
{
    if (const int paneId = paneOfCommand(id); paneId != 0) {
        togglePane(paneId);
        return true;
    }
    if (toolcommands::runCommand(id) || comparecommands::runCommand(*this, id) || overviewcommands::runCommand(id))
        return true;
    switch (id) {
    case cmd::ViewStatusBar:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    case cmd::NextDocument:
    case cmd::PreviousDocument:
        activateNeighbourDocument(id == cmd::NextDocument ? 1 : -1);
        return true;
    case cmd::Settings:
        runSettings();
        return true;
    case cmd::HelpContents:
        helpContents();
        return true;
    case cmd::HelpWebSite:
        openWebSite();
        return true;
    case cmd::AppExit:
        close();
        return true;
    default:
        break;
    }
    for (const auto& entry : m_contents)
        if (CommandTarget* target = entry->commandTarget(); target != nullptr && target->runCommand(id))
            return true;
    return false;
}

// The manual is HTML shipped beside the program or in its install prefix, in
// the interface's language (the other language's when that one is missing),
// read in the program's help window.
void CMainFrame::helpContents()
{
    const std::string folder = platform::executableFolder();
    std::string path = desktop::findHelpFirstPage(folder);
    if (path.empty())
        path = platform::joinPath(desktop::helpFolderBeside(folder), desktop::helpFirstPage(uiLanguage()));
    // Read in the program's own window: a desktop without a web browser
    // still has its manual, and the window can hand a page to one.
    if (!platform::fileExists(path)) {
        ShowMessage(tr("无法打开帮助文件 \"%1\".").arg(QString::fromStdString(path)).toStdString(), MessageError);
        return;
    }
    helpWindow(this).showPage(QString::fromStdString(path));
}

void CMainFrame::openWebSite()
{
    if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebSite))))
        ShowMessage(tr("无法打开网页 %1.").arg(QLatin1String(kWebSite)).toStdString(), MessageError);
}

void CMainFrame::runSettings()
{
    {
        CSettingsDialog dialog(this, [](int on) { globalCfg().RegisterShellMenu(on); });
        dialog.exec();
    }
    returnFocusTo(this);
    // The font and the views follow the settings after Cancel too.
    rebuildHexViewFont();
    emit displaySettingsChanged();
}
