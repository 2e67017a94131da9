#pragma once
// EditorPane: the editing area of one view — where the hex editing window
// sits — over the document (HexDocument: bytes, edits, undo, saving), which
// it shares with the program's document object, and the window's search
// engine. The view talks to the pane
// only through the calls and signals below; the model's reports arrive here
// and leave as signals.
//
// Threads: UI thread only. A long job's worker reads the document through a
// reader of its own and never calls the model, so every report comes on the
// UI thread and is passed on at once; the view paints as usual while a job
// runs.
//
// Holds the document (shared), owns the search engine. Owned by its view.

// own
#include "core/hexeditlistener.h"

// Qt
#include <QString>
#include <QWidget>

// standard
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class HexDocument;
class HexEditModel;
class SearchEngine;
struct DiskGeometry;
struct DiskTarget;
class HexEditCtrl;
class HexEditFrame;

class EditorPane : public QWidget, private HexEditListener {
    Q_OBJECT
public:
    explicit EditorPane(std::shared_ptr<HexDocument> document, QWidget* parent = nullptr);
    ~EditorPane() override;

    // The document opened its source (a file, or the first sector of a drive
    // or disk): the view shows it. A device (a disk, a partition, a block
    // device opened as a file) is only read, and so is any source when
    // readOnly is set; the user may then turn writing on for this document
    // (devicewriting.h).
    void sourceOpened(bool readOnly);
    // Whether the document opened read-only by that rule, so that the user
    // may switch writing on and off (a compare window may not).
    bool writingSwitchable() const { return m_writingSwitchable; }
    bool hasSource() const;
    // The path the document reads now (after a save: the file saved).
    QString sourcePath() const;
    int64_t documentSize() const;
    HexEditModel& model() { return *m_model; }
    HexDocument& document() { return *m_document; }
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

    // The window's find and replace engine (stored pattern, find-all records).
    SearchEngine& searchEngine() { return *m_engine; }
    // Called when the engine frees its find-all records (the results pane
    // turns their rows inert); the view's marks follow the engine by themselves.
    void setResultsReleasedHandler(std::function<void(SearchEngine*)> handler);

    // Around a long job on this document: its result is made for the bytes
    // as they were when it started, so the view's commands wait, disabled,
    // until it is over.
    void beginBackgroundJob() { m_inBackgroundJob = true; }
    void endBackgroundJob() { m_inBackgroundJob = false; }
    bool inBackgroundJob() const { return m_inBackgroundJob; }

    // The last go-to confirmed in this view, which go to again repeats;
    // origin -1 while there was none.
    struct LastGoTo {
        int64_t number = 0;
        int origin = -1;
    };
    LastGoTo& lastGoTo() { return m_lastGoTo; }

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
    void editRefused(const ModelResult& reason) override;

    // Lays the view out again after a new source.
    void showDump();
    // The find-all results that meet [first, last] (the view's marks).
    void findMarks(int64_t first, int64_t last, std::vector<std::pair<int64_t, int64_t>>& ranges) const;

    std::shared_ptr<HexDocument> m_document;
    HexEditModel* m_model;
    // After the model: goes first, as it refers to the model.
    std::unique_ptr<SearchEngine> m_engine;
    std::function<void(SearchEngine*)> m_released;
    bool m_inBackgroundJob = false;
    LastGoTo m_lastGoTo;
    HexEditFrame* m_frame = nullptr;
    bool m_writingSwitchable = false;
};
