#pragma once
// CDravikDoc: one document's path, title and modified mark. The bytes, edits
// and undo list live behind the view's editor pane; the document opens,
// saves and closes through it.
//
// Title rules: an opened file's title is its path exactly as given; a
// modified document's title ends with " *" exactly once; a disk document's
// title is the sector title its editor reports.
// Owned by its child frame. UI thread only.

// own
#include "widgets/commandtarget.h"

// Qt
#include <QObject>
#include <QString>

class CDravikView;
struct DiskGeometry;
struct DiskTarget;
class QWidget;
class RecentFileList;

class CDravikDoc : public QObject, public CommandTarget {
    Q_OBJECT
public:
    CDravikDoc(CDravikView* view, RecentFileList* recentFiles, QObject* parent = nullptr);

    // A new, empty document titled "无标题<n>".
    void onNewDocument(int untitledNumber);
    // Opens path through the view's editor. False, after telling the user,
    // when the source cannot be opened. A drive or disk comes with its target
    // and geometry (the open-drive dialog's choice); the document is then a
    // disk document.
    // readOnly: the document refuses edits until the user allows writing
    // (a device does so by itself).
    bool onOpenDocument(const QString& path, const DiskTarget* disk = nullptr, const DiskGeometry* geometry = nullptr,
                        bool readOnly = false);
    // The path becomes the document's path and title; added to the recent
    // files when asked (a path ending with a separator never is).
    void setPathName(const QString& path, bool addToRecent);
    // Writes the document to path through the editor; see the title rules.
    bool onSaveDocument(const QString& path);
    // Save (57603): to the document's path, or asks for one first. When the
    // file was removed or replaced by another program meanwhile (the model
    // reports it), offers Save As.
    bool save();
    // Save As (57604): asks for a path and saves there.
    bool saveAs();
    // Asked before the document closes: true to go on closing.
    bool saveModified();

    const QString& pathName() const { return m_pathName; }
    const QString& title() const { return m_title; }
    bool isModified() const { return m_modified; }
    bool isDisk() const { return m_isDisk; }
    // The caption of the document's tab: a file's name, a disk's whole title.
    QString tabCaption() const;

    // The editor's reports.
    void onModifiedReport();
    void onCleanReport();
    void onDiskTitle(const QString& title);

    bool commandState(int id, CommandState& state) override;
    bool runCommand(int id) override;

signals:
    void titleChanged(const QString& title);
    void closeRequested();

private:
    void setTitle(const QString& title);
    void showDiskTitle();
    // The framework's save: asks for a path when there is none or when asked
    // to; replacePath false writes to the chosen file and keeps the document's path.
    bool doSave(const QString& path, bool replacePath);
    QWidget* dialogParent() const;

    CDravikView* m_view;
    RecentFileList* m_recentFiles;
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    // " *" was appended by this document (and is the one to take off again).
    bool m_markShown = false;
    bool m_isDisk = false;
};
