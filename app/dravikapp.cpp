// own
#include "app/dravikapp.h"
#include "app/aboutdialog.h"
#include "app/bookmarkcommands.h"
#include "app/childframe.h"
#include "app/comparecommands.h"
#include "app/diskcommands.h"
#include "app/filescommands.h"
#include "app/dravikdoc.h"
#include "app/dravikview.h"
#include "app/printcommands.h"
#include "widgets/filechooser.h"
#include "app/frameworktexts.h"
#include "app/singleinstance.h"
#include "app/outsidechangewatch.h"
#include "app/frame/globalcfg.h"
#include "settings/globalsettings.h"
#include "resources/commandids.h"
#include "app/frame/commandset.h"
#include "app/frame/mainframe.h"
#include "jobs/ui/qtjobrunner.h"
#include "structures/structurefile.h"
#include "structures/ui/headerimportreportbox.h"
#include "structures/ui/qtstructureprompts.h"

// Qt
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

// standard
#include <algorithm>

CDravikApp::CDravikApp(Options options) : m_options(std::move(options)) {}

CDravikApp::~CDravikApp()
{
    // The windows go before the objects they report to, and report nothing
    // while they go.
    if (m_frame)
        m_frame->disconnect(this);
    m_frame.reset();
    removeStructurePrompts();
}

bool CDravikApp::handOffToRunningInstance()
{
    if (!m_options.listen || !SingleInstance::isRunning(m_options.serverName))
        return false;
    // The hand-over carries names only: the running instance would open the
    // files for writing. This process shows them itself, read-only, and
    // leaves the listening to the other one.
    if (m_options.readOnly) {
        m_options.listen = false;
        return false;
    }
    // Another instance runs: leave it the files, then tell it to read them.
    if (!m_options.files.isEmpty()) {
        handover::HandOverList list;
        for (const QString& file : m_options.files)
            list.names.push_back(QFileInfo(file).absoluteFilePath().toStdString());
        if (!handover::put(m_options.handOverBlock, list))
            return false;
    }
    return SingleInstance::notifyRunning(m_options.serverName);
}

bool CDravikApp::initInstance()
{
    m_recentFiles.load();
    // The structure model asks its questions (a taken name, a header's
    // pack) through the program's dialogs from the first load on.
    installStructurePrompts(&globalCfg().profile());
    loadStructureLibrary();

    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->create())
        return false;
    m_frame->setApplicationTarget(this);
    m_recentFiles.setChangedCallback([this] { recentFilesChanged(); });
    recentFilesChanged();
    connect(m_frame.get(), &CMainFrame::activeWindowChanged, this, &CDravikApp::onActiveWindowChanged);
    comparecommands::install(*this);
    new OutsideChangeWatch(m_frame.get(), this);
    connect(m_frame.get(), &CMainFrame::filesDropped, this, [this](const QStringList& paths) {
        for (const QString& path : paths)
            openDocumentFile(path);
    });
    if (m_options.listen) {
        m_instance = new SingleInstance(m_options.serverName, this);
        connect(m_instance, &SingleInstance::handOverRequested, this, &CDravikApp::serveHandOver);
        m_instance->listen();
    }

    // The command line: the files named, or a new document unless the
    // settings ask to start without one. Start-up fails only when files were
    // named and none of them could be opened.
    if (m_options.files.isEmpty()) {
        if (globalSettings().showNoPageAtStart != 1)
            newDocument();
    } else {
        bool anyOpened = false;
        for (const QString& file : m_options.files)
            anyOpened = openDocumentFile(file, true, m_options.readOnly) != nullptr || anyOpened;
        if (!anyOpened)
            return false;
    }

    m_frame->restorePlacement();
    readHandOver();
    return true;
}

int CDravikApp::exitInstance()
{
    saveStructureLibrary();
    return 0;
}

void CDravikApp::loadStructureLibrary()
{
    // The default structure library (an old "struct/default.dkst" taken over
    // once, then "struct/default.dkst2") fills the program's type registry.
    HeaderImportReport report;
    loadDefaultLibrary(globalCfg().types(), structurePrompts(), &report);
    // A damaged library is said at once: its definitions are missing.
    showHeaderImportReport(report);
}

void CDravikApp::saveStructureLibrary()
{
    saveDefaultLibrary(globalCfg().types());
}

CChildFrame* CDravikApp::createChildFrame()
{
    auto* child = new CChildFrame(m_frame.get(), &m_recentFiles);
    bookmarkcommands::followWindow(m_frame.get(), child);
    return child;
}

void CDravikApp::showChildFrame(CChildFrame* child)
{
    // Every document window opens maximised inside the main window.
    m_frame->mdiArea()->addSubWindow(child);
    m_frame->updateMenuBar();
    child->showMaximized();
    m_frame->mdiArea()->setActiveSubWindow(child);
    onActiveWindowChanged();
}

CChildFrame* CDravikApp::newDocument()
{
    CChildFrame* child = createChildFrame();
    child->document()->onNewDocument(++m_untitledCount);
    showChildFrame(child);
    return child;
}

CChildFrame* CDravikApp::openDocumentFile(const QString& givenPath, bool addToRecent, bool readOnly)
{
    // Taken as given: a name on the command line may really begin and end
    // with double quotes (only the hand-over's names may come quoted).
    const QString& path = givenPath;
    if (path.isEmpty())
        return nullptr;
    if (CChildFrame* open = activateDocumentOf(path))
        return open;
    CChildFrame* child = createChildFrame();
    if (!child->document()->onOpenDocument(path, nullptr, nullptr, readOnly)) {
        delete child;
        return nullptr;
    }
    child->document()->setPathName(path, addToRecent);
    showChildFrame(child);
    bookmarkcommands::restoreBookmarks(m_frame.get(), child);
    return child;
}

CChildFrame* CDravikApp::openDiskDocument(const QString& path, const DiskTarget& disk, const DiskGeometry& geometry)
{
    if (CChildFrame* open = activateDocumentOf(path))
        return open;
    CChildFrame* child = createChildFrame();
    if (!child->document()->onOpenDocument(path, &disk, &geometry)) {
        delete child;
        return nullptr;
    }
    // A device is no file to reopen from the recent list.
    child->document()->setPathName(path, false);
    showChildFrame(child);
    return child;
}

CChildFrame* CDravikApp::documentOf(const QString& path) const
{
    for (CChildFrame* child : documents())
        if (child->document()->shows(path))
            return child;
    return nullptr;
}

CChildFrame* CDravikApp::activateDocumentOf(const QString& path)
{
    // One file is one document, however it is reached: the same path, another
    // spelling of it, a link, or a hand-over (which names it absolutely).
    CChildFrame* child = documentOf(path);
    if (child != nullptr)
        m_frame->mdiArea()->setActiveSubWindow(child);
    return child;
}

QList<CChildFrame*> CDravikApp::documents() const
{
    QList<CChildFrame*> list;
    if (!m_frame)
        return list;
    for (QMdiSubWindow* window : m_frame->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<CChildFrame*>(window))
            list << child;
    return list;
}

CChildFrame* CDravikApp::activeDocument() const
{
    return m_frame ? qobject_cast<CChildFrame*>(m_frame->activeDocumentWindow()) : nullptr;
}

void CDravikApp::serveHandOver()
{
    m_frame->bringToFront();
    // The notice can arrive while a long job's loop runs; documents opened
    // then would appear under the job's dialog, so they wait for its end.
    QtJobRunner& runner = QtJobRunner::of(m_frame.get());
    if (!runner.isRunning()) {
        readHandOver();
        return;
    }
    if (m_handOverWaiting)
        return;
    m_handOverWaiting = true;
    connect(&runner, &QtJobRunner::jobEnded, this, [this] {
        m_handOverWaiting = false;
        readHandOver();
    }, Qt::SingleShotConnection);
}

bool CDravikApp::readHandOver()
{
    handover::HandOverList list;
    if (!handover::take(m_options.handOverBlock, list))
        return false;
    if (list.names.empty())
        return true;
    if (list.compare) {
        if (list.names.size() >= 2)
            m_frame->compareFiles(QString::fromStdString(list.names[0]), QString::fromStdString(list.names[1]));
        return true;
    }
    for (const std::string& name : list.names)
        openDocumentFile(QString::fromStdString(name));
    return true;
}

void CDravikApp::onActiveWindowChanged()
{
    if (!m_frame)
        return;
    CChildFrame* child = activeDocument();
    m_frame->setActiveDocumentTitle(child ? child->document()->title() : QString());
    // The last window gone: the status bar shows nothing of it, whether or
    // not the main window held the activation when it went.
    if (child)
        child->view()->activated();
    else
        m_frame->clearDocumentStatus();
}

void CDravikApp::recentFilesChanged()
{
    if (m_frame)
        m_frame->setRecentFiles(m_recentFiles.paths());
}

void CDravikApp::openRecent(int index)
{
    if (index < 0 || index >= m_recentFiles.paths().size())
        return;
    QString path = m_recentFiles.paths().at(index);
    // An entry that no longer opens leaves the list.
    if (!openDocumentFile(path))
        m_recentFiles.remove(path);
}

void CDravikApp::openWithChooser(bool readOnly)
{
    QString path = fileChooser().openFileName(m_frame.get(), framework::text(framework::kOpenTitle),
                                              framework::text(framework::kAllFilesFilter));
    if (!path.isEmpty())
        openDocumentFile(path, true, readOnly);
}

bool CDravikApp::anyModified() const
{
    const QList<CChildFrame*> list = documents();
    return std::any_of(list.begin(), list.end(), [](CChildFrame* child) { return child->document()->isModified(); });
}

void CDravikApp::saveAll()
{
    // Each modified document is saved as Save would: an untitled one asks
    // for its name. One that is not saved (cancelled, failed and reported)
    // stays modified; the others are saved all the same.
    for (CChildFrame* child : documents()) {
        if (!child->document()->isModified())
            continue;
        child->document()->save();
    }
}

void CDravikApp::showAbout()
{
    AboutDialog about(m_frame.get());
    about.exec();
}

bool CDravikApp::commandState(int id, CommandState& state)
{
    if (diskcommands::appCommandState(id, state) || printcommands::appCommandState(id, state))
        return true;
    if (filescommands::commandState(id, state))
        return true;
    if (id >= cmd::FileMruFirst && id < cmd::FileMruFirst + cmd::FileMruCount) {
        state.enabled = id - cmd::FileMruFirst < m_recentFiles.paths().size();
        return true;
    }
    switch (id) {
    case cmd::FileNew:
    case cmd::FileOpen:
    case cmd::FileOpenReadOnly:
    case cmd::AppAbout:
        state.enabled = true;
        return true;
    case cmd::SaveAll:
        state.enabled = anyModified();
        return true;
    default:
        return false;
    }
}

bool CDravikApp::runCommand(int id)
{
    if (diskcommands::runAppCommand(*this, id) || printcommands::runAppCommand(m_frame.get(), id))
        return true;
    if (filescommands::runCommand(*this, id))
        return true;
    if (id >= cmd::FileMruFirst && id < cmd::FileMruFirst + cmd::FileMruCount) {
        openRecent(id - cmd::FileMruFirst);
        return true;
    }
    switch (id) {
    case cmd::FileNew: newDocument(); return true;
    case cmd::FileOpen: openWithChooser(false); return true;
    case cmd::FileOpenReadOnly: openWithChooser(true); return true;
    case cmd::AppAbout: showAbout(); return true;
    case cmd::SaveAll: saveAll(); return true;
    default: return false;
    }
}
