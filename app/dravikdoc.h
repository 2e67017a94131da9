#pragma once
// CDravikDoc: one document's path, title and modified mark, over the
// HexDocument that holds its bytes, edits and undo list (shared with its
// view). It opens the document, once, and saves and closes it.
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

// standard
#include <memory>

class CDravikView;
class HexDocument;
struct DiskGeometry;
struct DiskTarget;
class QWidget;
class RecentFileList;

class CDravikDoc : public QObject, public CommandTarget {
    Q_OBJECT
public:
    CDravikDoc(std::shared_ptr<HexDocument> document, CDravikView* view, RecentFileList* recentFiles,
               QObject* parent = nullptr);

    // A new, empty document titled "无标题<n>".
    void onNewDocument(int untitledNumber);
    // Opens path: one open of the file. False, after telling the user which
    // file and why, when the source cannot be opened. A drive or disk comes with its target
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
    // The file was changed by another program since it was read (or last
    // checked): an unchanged document reloads it and says so (61454); one
    // with edits asks first (61810), and No keeps the edits and is not asked
    // again until the file changes once more. Run as cmd::CheckOutsideChange.
    void checkOutsideChange();

    const QString& pathName() const { return m_pathName; }
    const QString& title() const { return m_title; }
    bool isModified() const { return m_modified; }
    bool isDisk() const { return m_isDisk; }
    // Whether path leads to the file or device this document shows: the
    // same path, or another path, a link or a hand-over to the same file
    // (compared by device and inode).
    bool shows(const QString& path) const;
    HexDocument& hexDocument() const { return *m_document; }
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

    std::shared_ptr<HexDocument> m_document;
    CDravikView* m_view;
    RecentFileList* m_recentFiles;
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    // " *" was appended by this document (and is the one to take off again).
    bool m_markShown = false;
    bool m_isDisk = false;
};
