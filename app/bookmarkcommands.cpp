// own
#include "app/bookmarkcommands.h"
#include "app/childframe.h"
#include "app/dravikdoc.h"
#include "app/frame/commandset.h"
#include "app/frame/globalcfg.h"
#include "app/frame/mainframe.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/ui/bookmarkpane.h"
#include "resources/commandids.h"
#include "settings/globalsettings.h"

// Qt
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

// standard
#include <algorithm>

namespace bookmarkcommands {

namespace {

const char kRecentMenuName[] = "menu129RecentBookmarks";

// Replaces the entries of a recent-sets menu with one per recent set: its
// name, command 32854 + its index. Without sets the menu keeps its
// placeholder, greyed.
void fillRecentMenu(CMainFrame& frame, QMenu* menu)
{
    menu->clear();
    const auto& recent = globalCfg().bookmarks().recent();
    const size_t count = std::min<size_t>(recent.size(), cmd::RecentBookmarkLast - cmd::RecentBookmarkFirst + 1);
    if (count == 0) {
        menu->addAction(QCoreApplication::translate("CMainFrame", "(空)"))->setEnabled(false);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        QAction* entry = frame.commands()->add(cmd::RecentBookmarkFirst + int(i));
        const QString name = QString::fromStdString(recent[i]->name());
        // A name is a path: an ampersand in it is no mnemonic.
        entry->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The status bar and tool tip name the set, not the command's number.
        entry->setStatusTip(name);
        entry->setToolTip(name);
        menu->addAction(entry);
    }
    frame.commands()->updateStates();
}

void followRecentMenu(CMainFrame& frame, QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&frame, menu] { fillRecentMenu(frame, menu); });
}

// The popup "书签" of the pane: the frame's bookmark commands and the recent sets.
void showPopup(CMainFrame& frame, const QPoint& globalPos)
{
    CommandSet* commands = frame.commands();
    commands->updateStates();
    QMenu popup(QCoreApplication::translate("CMainFrame", "书签"), &frame);
    popup.setObjectName(QStringLiteral("bookmarkPopup"));
    for (int id : {cmd::AddBookmark, cmd::DeleteBookmark, cmd::EditBookmark, cmd::ClearBookmarks, 0,
                   cmd::ImportBookmarks, cmd::ExportBookmarks, 0}) {
        if (id == 0)
            popup.addSeparator();
        else if (QAction* action = commands->action(id))
            popup.addAction(action);
    }
    QMenu* recent = popup.addMenu(QCoreApplication::translate("CMainFrame", "最近的书签(&N)"));
    recent->setObjectName(QStringLiteral("bookmarkPopupRecent"));
    fillRecentMenu(frame, recent);
    popup.exec(globalPos);
}

}  // namespace

std::unique_ptr<Pane> makePane(CMainFrame& frame)
{
    BookmarkPane::Host host;
    host.store = &globalCfg().bookmarks();
    host.profile = &globalCfg().profile();
    host.activeWindow = [&frame]() -> QWidget* { return frame.activeDocumentWindow(); };
    host.showPane = [&frame] { frame.showPane(pane::Bookmarks); };
    host.showPopup = [&frame](const QPoint& globalPos) { showPopup(frame, globalPos); };
    auto pane = std::make_unique<BookmarkPane>(std::move(host));
    BookmarkPane* content = pane.get();
    // The frame's menus exist before the panes are made; the pane goes with the frame.
    if (QMenu* recent = frame.menu(QString::fromLatin1(kRecentMenuName)))
        followRecentMenu(frame, recent);
    QObject::connect(&frame, &CMainFrame::activeWindowChanged, content->context(), [content] { content->refill(); });
    return pane;
}

void viewActivated(CMainFrame* frame)
{
    if (auto* pane = frame != nullptr ? frame->paneContent<BookmarkPane>() : nullptr)
        pane->refill();
}

void restoreBookmarks(CMainFrame* frame, CChildFrame* child)
{
    if (frame == nullptr || child == nullptr || globalSettings().reopenBookmarks == 0)
        return;
    auto* pane = frame->paneContent<BookmarkPane>();
    const CDravikDoc* doc = child->document();
    if (pane == nullptr || doc->pathName().isEmpty())
        return;
    // The same name the set was kept under when the window closed.
    pane->restoreRecent(child, QFileInfo(doc->pathName()).absoluteFilePath().toStdString());
}

void followWindow(CMainFrame* frame, CChildFrame* child)
{
    if (frame == nullptr || child == nullptr)
        return;
    QObject::connect(child, &CChildFrame::documentClosing, frame, [frame](CChildFrame* closing) {
        auto* pane = frame->paneContent<BookmarkPane>();
        if (pane == nullptr)
            return;
        // A document without a file is known by its title.
        const CDravikDoc* doc = closing->document();
        QString path = QFileInfo(doc->pathName()).absoluteFilePath();
        if (doc->pathName().isEmpty()) {
            path = doc->title();
            if (path.endsWith(QStringLiteral(" *")))
                path.chop(2);
        }
        pane->windowClosing(closing, path.toStdString());
    });
}

}  // namespace bookmarkcommands
