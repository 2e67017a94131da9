// own
#include "app/dravikdoc.h"
#include "app/devicewriting.h"
#include "app/dravikview.h"
#include "app/editorpane.h"
#include "widgets/filechooser.h"
#include "app/frameworktexts.h"
#include "app/recentfilelist.h"
#include "app/toolcommands.h"
#include "core/hexdocument.h"
#include "core/hexeditmodel.h"
#include "settings/fileerrortext.h"
#include "settings/showmessage.h"
#include "resources/commandids.h"
#include "resources/messageids.h"
#include "resources/stringtable.h"
#include "hexview/hexeditctrl.h"

// Qt
#include <QDir>
#include <QFileInfo>

namespace {
const QString kModifiedMark = QStringLiteral(" *");
}

CDravikDoc::CDravikDoc(std::shared_ptr<HexDocument> document, CDravikView* view, RecentFileList* recentFiles,
                       QObject* parent)
    : QObject(parent), m_document(std::move(document)), m_view(view), m_recentFiles(recentFiles)
{
    EditorPane* pane = m_view->editorPane();
    connect(pane, &EditorPane::modified, this, &CDravikDoc::onModifiedReport);
    connect(pane, &EditorPane::clean, this, &CDravikDoc::onCleanReport);
    connect(pane, &EditorPane::sectorTitleChanged, this, &CDravikDoc::onDiskTitle);
}

void CDravikDoc::onNewDocument(int untitledNumber)
{
    m_pathName.clear();
    m_isDisk = false;
    m_modified = false;
    m_markShown = false;
    setTitle(framework::text(framework::kUntitled) + QString::number(untitledNumber));
}

bool CDravikDoc::onOpenDocument(const QString& path, const DiskTarget* disk, const DiskGeometry* geometry,
                                bool readOnly)
{
    // A source that cannot be opened for reading makes no window; the user
    // is told which file and why (a FIFO or a character device is refused
    // without waiting on it).
    const ModelResult opened = m_document->open(path.toStdString(), disk, geometry);
    if (!opened) {
        const QString reason = QString::fromStdString(opened.reason().text);
        ShowMessage(framework::text(framework::kOpenFailedBecause).arg(path, reason).toStdString(), MessageError);
        return false;
    }
    m_isDisk = disk != nullptr;
    m_view->editorPane()->sourceOpened(readOnly);
    m_modified = false;
    m_markShown = false;
    return true;
}

void CDravikDoc::setPathName(const QString& path, bool addToRecent)
{
    m_pathName = path;
    setTitle(path);
    showDiskTitle();
    if (addToRecent && m_recentFiles)
        m_recentFiles->add(path);
}

bool CDravikDoc::onSaveDocument(const QString& path)
{
    if (!m_view->editorPane()->saveTo(path))
        return false;
    if (!m_isDisk) {
        m_modified = false;
        m_markShown = false;
        setTitle(path);
    } else if (path == m_pathName) {
        m_modified = false;
    }
    showDiskTitle();
    m_view->update();
    return true;
}

bool CDravikDoc::doSave(const QString& path, bool replacePath)
{
    QString target = path;
    if (target.isEmpty()) {
        // Proposed name: the path as it is, or the title of an untitled document.
        QString proposed = m_pathName.isEmpty() ? m_title : m_pathName;
        if (proposed.endsWith(kModifiedMark))
            proposed.chop(kModifiedMark.size());
        target = fileChooser().saveFileName(dialogParent(), framework::text(framework::kSaveAsTitle), proposed,
                                            framework::text(framework::kAllFilesFilter));
        if (target.isEmpty())
            return false;
    }
    if (!onSaveDocument(target))
        return false;
    if (replacePath)
        setPathName(target, true);
    return true;
}

bool CDravikDoc::save()
{
    if (doSave(m_pathName, true))
        return true;
    // The file was removed or replaced by another program while the document
    // was open: the model said so; the changes can still go to another file.
    if (m_pathName.isEmpty() || !m_view->editorPane()->model().saveTargetLost())
        return false;
    if (ShowMessage(msg::OfferSaveAs, MessageWarning, MsgYesNo | MsgIconQuestion) != MsgResultYes)
        return false;
    return saveAs();
}

bool CDravikDoc::saveAs()
{
    if (!m_isDisk)
        return doSave(QString(), true);
    // A disk document writes its sector to a file and stays a disk document:
    // the dialog proposes "Untitle1" in the current folder.
    QString keep = m_pathName;
    m_pathName = QDir::currentPath().left(256) + QStringLiteral("/Untitle1");
    bool saved = doSave(QString(), false);
    m_pathName = keep;
    return saved;
}

bool CDravikDoc::saveModified()
{
    if (!m_modified)
        return true;
    QString title = m_title;
    if (m_markShown && title.endsWith(kModifiedMark))
        title.chop(kModifiedMark.size());
    QString name = !m_pathName.isEmpty() ? m_pathName
        : !title.isEmpty()               ? title
                                         : framework::text(framework::kUntitled);
    std::string question = framework::text(framework::kAskToSave).arg(name).toStdString();
    switch (ShowMessage(question, MessageWarning, MsgYesNoCancel | MsgIconWarning)) {
    case MsgResultYes: return save();
    case MsgResultNo: return true;
    default: return false;
    }
}

bool CDravikDoc::shows(const QString& path) const
{
    if (path.isEmpty())
        return false;
    if (path == m_pathName)
        return true;
    // Only a document that has read its source has an identity to compare:
    // an untitled one shows no file.
    return m_document->shows(m_isDisk ? devicePath(path.toStdString()) : path.toStdString());
}

void CDravikDoc::checkOutsideChange()
{
    HexEditModel& model = m_document->model();
    if (m_isDisk || !model.source().hasChangedOnDisk())
        return;
    // Typed bytes count as edits the reload would drop.
    model.commitPending();
    if (model.isModified()) {
        const std::string path = model.source().path();
        const int answer = ShowMessage(formatStringId(msg::OutsideChangeReloadQuestion, path.c_str()),
                                       MessageWarning, MsgYesNo | MsgIconQuestion);
        if (answer != MsgResultYes) {
            // Kept: this change is not asked about again.
            model.source().refreshStatus();
            return;
        }
        model.reload();
    } else {
        model.reload();
        ShowMessage(msg::FileChangedReloading, MessageInformation);
    }
    // The bytes under the caret changed: the status bar and quick view follow.
    m_view->editorPane()->hexView()->relayout();
    m_view->editorPane()->hexView()->sendStatus();
}

QString CDravikDoc::tabCaption() const
{
    if (m_isDisk || m_pathName.isEmpty())
        return m_title;
    int slash = m_title.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? m_title.mid(slash + 1) : m_title;
}

void CDravikDoc::onModifiedReport()
{
    m_modified = true;
    if (!m_markShown) {
        m_markShown = true;
        setTitle(m_title + kModifiedMark);
    }
}

void CDravikDoc::onCleanReport()
{
    if (m_markShown && m_title.endsWith(kModifiedMark)) {
        m_markShown = false;
        setTitle(m_title.left(m_title.size() - kModifiedMark.size()));
    }
    m_modified = false;
}

void CDravikDoc::onDiskTitle(const QString& title)
{
    setTitle(m_markShown ? title + kModifiedMark : title);
}

void CDravikDoc::showDiskTitle()
{
    // A disk document is titled by its sector, whatever its path.
    QString sectorTitle = m_isDisk ? m_view->editorPane()->diskTitle() : QString();
    if (!sectorTitle.isEmpty())
        onDiskTitle(sectorTitle);
}

void CDravikDoc::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

QWidget* CDravikDoc::dialogParent() const { return m_view->window(); }

bool CDravikDoc::commandState(int id, CommandState& state)
{
    if (toolcommands::documentCommandState(*m_view->editorPane(), id, state)
        || devicewriting::commandState(*m_view->editorPane(), id, state))
        return true;
    switch (id) {
    case cmd::FileClose:
    case cmd::FileSave:
    case cmd::FileSaveAs:
    case cmd::CheckOutsideChange:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool CDravikDoc::runCommand(int id)
{
    if (toolcommands::runDocumentCommand(*m_view->editorPane(), id)
        || devicewriting::runCommand(*m_view->editorPane(), id))
        return true;
    switch (id) {
    case cmd::FileClose: emit closeRequested(); return true;
    case cmd::FileSave: save(); return true;
    case cmd::FileSaveAs: saveAs(); return true;
    case cmd::CheckOutsideChange: checkOutsideChange(); return true;
    default: return false;
    }
}
