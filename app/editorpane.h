#pragma once
// EditorPane: the editing area of one view — where the hex editing window
// sits — and the document's model (HexEditModel: bytes, edits, undo, saving)
// behind it. The view talks to the pane only through the calls and signals
// below; the model's reports arrive here and leave as signals.
//
// Owns the model. Owned by its view. UI thread only.

// own
#include "core/hexeditlistener.h"

// Qt
#include <QString>
#include <QWidget>

// standard
#include <cstdint>
#include <memory>

class HexEditModel;
struct DiskGeometry;
struct DiskTarget;
class HexEditCtrl;
class HexEditFrame;

class EditorPane : public QWidget, private HexEditListener {
    Q_OBJECT
public:
    explicit EditorPane(QWidget* parent = nullptr);
    ~EditorPane() override;

    // Opens the document's source: a file, or, with disk and geometry, the
    // first sector of that drive or disk. False when it cannot be read.
    bool openSource(const QString& path, const DiskTarget* disk = nullptr, const DiskGeometry* geometry = nullptr);
    bool hasSource() const { return !m_sourcePath.isEmpty(); }
    const QString& sourcePath() const { return m_sourcePath; }
    int64_t documentSize() const;
    HexEditModel& model() { return *m_model; }
    // A disk document's sector title ("<path> <Sector n/last>"), else empty.
    QString diskTitle() const;

    // Writes the document's bytes to path (the model's save: backup, in place
    // or through a new file). False, after telling the user, when that fails.
    bool saveTo(const QString& path);
    // Turns typed bytes not yet committed into an edit of their own.
    void commitPending();

    // The hex editing window (for focus and the view's commands).
    QWidget* editorWindow() const;
    HexEditCtrl* hexView() const;

signals:
    void modified();                              // first change after clean
    void clean();                                 // back to the saved state
    void sectorTitleChanged(const QString& title);  // a disk document's sector title
    void caretMoved(int64_t offset);
    void sizeChanged(int64_t size);

private:
    // HexEditListener
    void documentModified() override;
    void documentClean() override;
    void diskTitleChanged(const std::string& title) override;
    void edited(const EditNotice& notice) override;
    void statusChanged() override;

    // Lays the view out again after a new source.
    void showDump();

    std::unique_ptr<HexEditModel> m_model;
    HexEditFrame* m_frame = nullptr;
    QString m_sourcePath;
};
