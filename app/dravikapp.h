#pragma once
// CDravikApp: starts and ends the program. Start-up, in order: the recent-file
// list, the default structure library, the main frame, the command line
// (the named files, or a new document unless ShowNoPageAtStart is 1), the
// window placement, and the files another process handed over. While it runs
// it opens files handed over through the "/savedravik" block whenever the
// local notification arrives, and files dropped on the main window.
// Handles new, open, save all, the recent files, print setup and the about box.
//
// Owns the main frame. One per process; UI thread only.

// own
#include "app/handover.h"
#include "app/recentfilelist.h"
#include "widgets/commandtarget.h"

// Qt
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

// standard
#include <memory>
#include <string>

class CChildFrame;
class CMainFrame;
class SingleInstance;
struct DiskGeometry;
struct DiskTarget;

class CDravikApp : public QObject, public CommandTarget {
    Q_OBJECT
public:
    struct Options {
        QStringList files;  // named on the command line
        bool readOnly = false;  // --read-only: the files open read-only
        std::string handOverBlock = handover::kBlockName;
        QString serverName = QString::fromStdString(handover::notifyServerName());
        // Listen for other processes' hand-overs (off in tests that need no server).
        bool listen = true;
    };

    explicit CDravikApp(Options options);
    ~CDravikApp() override;

    // When another instance already runs: hands it the command line's files
    // and tells it to read them. True when this process should end now.
    bool handOffToRunningInstance();
    // Start-up; false ends the program.
    bool initInstance();
    // Exit: writes what the program keeps at its end. Returns the exit code.
    int exitInstance();

    CMainFrame* mainFrame() const { return m_frame.get(); }

    // Documents.
    CChildFrame* newDocument();
    // Opens path (or activates the window that already shows it); nullptr when
    // it cannot be opened. readOnly: the new document refuses edits until the
    // user allows writing.
    CChildFrame* openDocumentFile(const QString& path, bool addToRecent = true, bool readOnly = false);
    // Opens a drive or disk (its device path) as a sector document, or
    // activates the window that already shows it; nullptr when it cannot.
    CChildFrame* openDiskDocument(const QString& path, const DiskTarget& disk, const DiskGeometry& geometry);
    QList<CChildFrame*> documents() const;
    // The window of the document that shows path (the same file by any path
    // or link), or nullptr.
    CChildFrame* documentOf(const QString& path) const;
    CChildFrame* activeDocument() const;

    // Reads the hand-over block and acts on it: a comparison of the first two
    // names, or each name opened in order. False when there was no block.
    bool readHandOver();
    // Another instance handed files over: brings the window forward and
    // reads them, or, while a long job runs, once it has ended.
    void serveHandOver();

    RecentFileList& recentFiles() { return m_recentFiles; }

    bool commandState(int id, CommandState& state) override;
    bool runCommand(int id) override;

private:
    CChildFrame* createChildFrame();
    // Brings the window of the document that shows path to the front of the
    // tabs; nullptr when there is none.
    CChildFrame* activateDocumentOf(const QString& path);
    void showChildFrame(CChildFrame* child);
    void onActiveWindowChanged();
    void recentFilesChanged();
    void openRecent(int index);
    // Asks for a file and opens it (read-only when asked).
    void openWithChooser(bool readOnly);
    void showAbout();
    bool anyModified() const;
    void saveAll();
    void loadStructureLibrary();
    void saveStructureLibrary();

    Options m_options;
    std::unique_ptr<CMainFrame> m_frame;
    SingleInstance* m_instance = nullptr;
    RecentFileList m_recentFiles;
    int m_untitledCount = 0;
    bool m_handOverWaiting = false;
};
