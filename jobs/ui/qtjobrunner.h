#pragma once
// QtJobRunner: the program's JobRunner. run() starts the worker on a thread
// of low priority, shows the modal ProgressDialog over the owner window,
// sets cancel once the dialog has closed (for whatever reason), and then
// waits for the worker while the interface keeps processing events - the
// worker's interface calls among them - before it returns. runDelayed()
// shows the dialog only when the worker outlasts the delay; until then the
// interface keeps painting while every user input is dropped.
//
// While the runner waits after the dialog closed, user input to every
// window but a modal one (a message the worker asked for) is dropped, so no
// command can reach a document the worker may still be reading. A quit
// request is never consumed here: the application's loop sees it later.
//
// One runner per main window, found or made by of(); it is a child of that
// window and so is its dialog, made on the first job and kept until the
// window goes. run(), of() and dialog() belong to the UI thread; isOpen(),
// requestClose() and callOnInterface() are safe from the worker.

// own
#include "jobs/jobrunner.h"

// Qt
#include <QObject>
#include <QPointer>

// standard
#include <atomic>
#include <cstdint>

class ProgressDialog;
class QEventLoop;
class QThread;
class QWidget;

class QtJobRunner : public QObject, public JobRunner {
    Q_OBJECT
public:
    QtJobRunner(JobStatus& status, QWidget* owner);
    ~QtJobRunner() override;

    // The runner of owner (made with the application-wide job status on first use).
    static QtJobRunner& of(QWidget* owner);

    // The progress dialog, made on first use.
    ProgressDialog* dialog();
    // True from run()'s start until it returns.
    bool isRunning() const { return m_running; }

    // A second run() while one is under way does nothing: one job at a time.
    void run(const std::function<void()>& worker) override;
    void runDelayed(const std::function<void()>& worker, std::chrono::milliseconds delay) override;
    bool isOpen() const override { return m_open.load(std::memory_order_acquire); }
    void requestClose() override;
    void callOnInterface(const std::function<void()>& call) override;

signals:
    // run() is about to return: work held back while the job ran may go on.
    void jobEnded();

private:
    // Starts worker on a new low-priority thread; done is set when it ends
    // and workerEnded(job) then runs on the interface thread.
    QThread* startWorker(const std::function<void()>& worker, std::atomic<bool>& done, uint64_t job);
    void workerEnded(uint64_t job);
    // Processes events until done is set; input outside modal windows is dropped.
    void drain(const std::atomic<bool>& done);
    // Shows the dialog until it closes; the job counts as closed from then on.
    void execDialog(ProgressDialog& progress);
    // Cancels, waits for the worker (serving events meanwhile) and ends the job.
    void endJob(const std::atomic<bool>& done, QThread& thread);
    // Runs a local event loop until ready() holds (checked at each wake-up).
    void processUntil(const std::function<bool()>& ready);
    void closeIfCurrent(uint64_t generation);

    QPointer<QWidget> m_owner;
    QPointer<ProgressDialog> m_dialog;
    std::atomic<bool> m_open{false};
    // Counts the dialog's showings, so a close request the worker posted
    // can never close the dialog of a later job.
    std::atomic<uint64_t> m_generation{0};
    bool m_running = false;
    bool m_closeOnEnd = false;          // a delayed job: the worker's end closes the dialog
    QEventLoop* m_wait = nullptr;       // while waiting for the worker or the delay
};
