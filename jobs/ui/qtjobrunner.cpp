// own
#include "jobs/ui/qtjobrunner.h"
#include "jobs/jobstatus.h"
#include "platform/threadpriority.h"
#include "jobs/ui/progressdialog.h"
#include "widgets/windowactivation.h"

// Qt
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// standard
#include <memory>
#include <new>

namespace {

// Drops user input while the runner drains, except for input to the active
// modal window (a message box the worker asked for must still be answered).
class InputHold : public QObject {
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isUserInput(event->type()))
            return false;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return true;
        // Input reaches the modal window's own QWindow first, then its widgets.
        if (auto* window = qobject_cast<QWindow*>(watched))
            return window != modal->windowHandle();
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget == nullptr || (widget != modal && !modal->isAncestorOf(widget));
    }

private:
    static bool isUserInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

QtJobRunner::QtJobRunner(JobStatus& status, QWidget* owner) : QObject(owner), JobRunner(status), m_owner(owner)
{
    setObjectName(QStringLiteral("jobRunner"));
}

QtJobRunner::~QtJobRunner() = default;

QtJobRunner& QtJobRunner::of(QWidget* owner)
{
    if (owner != nullptr)
        owner = owner->window();
    if (owner != nullptr) {
        if (auto* runner = owner->findChild<QtJobRunner*>(QString(), Qt::FindDirectChildrenOnly))
            return *runner;
        return *new QtJobRunner(sharedJobStatus(), owner);
    }
    // No window at all (a view tested alone): one runner that lives until exit.
    static QtJobRunner* orphan = new QtJobRunner(sharedJobStatus(), nullptr);
    return *orphan;
}

ProgressDialog* QtJobRunner::dialog()
{
    if (m_dialog == nullptr)
        m_dialog = new ProgressDialog(status(), m_owner);
    return m_dialog;
}

QThread* QtJobRunner::startWorker(const std::function<void()>& worker, std::atomic<bool>& done, uint64_t job)
{
    QThread* thread = QThread::create([this, &worker, &done, job] {
        // Qt's low priority means nothing to the default Linux scheduler; niceness does.
        platform::lowerCurrentThreadPriority();
        try {
            worker();
        } catch (const std::bad_alloc&) {
            // The job ends with what it had; the dialog must not stay up.
            requestClose();
        }
        done.store(true, std::memory_order_release);
        // Wakes the interface thread if it already waits for this worker.
        QMetaObject::invokeMethod(this, [this, job] { workerEnded(job); }, Qt::QueuedConnection);
    });
    thread->start(QThread::LowPriority);
    return thread;
}

void QtJobRunner::workerEnded(uint64_t job)
{
    if (m_wait != nullptr)
        m_wait->quit();
    // A delayed job's dialog goes when its worker does.
    if (m_closeOnEnd && job == m_generation.load(std::memory_order_acquire) && isOpen() && m_dialog != nullptr
        && m_dialog->isVisible())
        m_dialog->accept();
}

void QtJobRunner::run(const std::function<void()>& worker)
{
    if (m_running)
        return;
    m_running = true;
    m_closeOnEnd = false;
    ProgressDialog* progress = dialog();
    // Open from here on: a close request the worker makes at once is
    // carried out as soon as the dialog's loop runs.
    const uint64_t job = m_generation.fetch_add(1, std::memory_order_acq_rel) + 1;
    m_open.store(true, std::memory_order_release);

    std::atomic<bool> done{false};
    std::unique_ptr<QThread> thread(startWorker(worker, done, job));

    execDialog(*progress);
    endJob(done, *thread);
}

void QtJobRunner::runDelayed(const std::function<void()>& worker, std::chrono::milliseconds delay)
{
    if (m_running)
        return;
    m_running = true;
    m_closeOnEnd = true;
    ProgressDialog* progress = dialog();
    const uint64_t job = m_generation.fetch_add(1, std::memory_order_acq_rel) + 1;
    // From the first moment, input is dropped rather than queued: before the
    // dialog appears nothing may reach the document the worker reads, and a
    // click made meanwhile must not run once the search is over. Once the
    // dialog is up, its own input (Cancel, Escape) passes.
    InputHold hold;

    std::atomic<bool> done{false};
    std::unique_ptr<QThread> thread(startWorker(worker, done, job));

    bool late = false;
    QTimer delayTimer;
    delayTimer.setSingleShot(true);
    connect(&delayTimer, &QTimer::timeout, this, [this, &late] {
        late = true;
        if (m_wait != nullptr)
            m_wait->quit();
    });
    delayTimer.start(delay);
    processUntil([&] { return late || done.load(std::memory_order_acquire); });
    delayTimer.stop();

    if (!done.load(std::memory_order_acquire)) {
        // The worker's end, posted from here on, closes the dialog once its
        // loop runs, even when the worker ends before the dialog is shown.
        m_open.store(true, std::memory_order_release);
        execDialog(*progress);
    }
    endJob(done, *thread);
}

void QtJobRunner::execDialog(ProgressDialog& progress)
{
    progress.exec();
    m_open.store(false, std::memory_order_release);
    giveActivationBack(m_owner);
}

void QtJobRunner::endJob(const std::atomic<bool>& done, QThread& thread)
{
    // Whatever closed the dialog, the worker is told to stop and waited for.
    status().setCancel(true);
    drain(done);
    thread.wait();
    m_closeOnEnd = false;
    m_running = false;
    emit jobEnded();
}

void QtJobRunner::drain(const std::atomic<bool>& done)
{
    if (done.load(std::memory_order_acquire))
        return;
    InputHold hold;
    processUntil([&done] { return done.load(std::memory_order_acquire); });
}

void QtJobRunner::processUntil(const std::function<bool()>& ready)
{
    QEventLoop loop;
    QEventLoop* outer = m_wait;
    m_wait = &loop;
    // Each wake-up that may make ready() true quits the loop, and ready() is
    // true before its wake-up is posted, so none can be missed. A quit
    // request ends the loop early without being consumed (the application's
    // own loop ends as well); the wait goes on all the same. Once the
    // application is quitting no event loop runs any more, so the rest of
    // the wait processes events directly.
    bool quitting = false;
    while (!ready()) {
        if (quitting)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        else
            quitting = loop.exec() != 0 && !ready();
    }
    m_wait = outer;
}

void QtJobRunner::requestClose()
{
    if (!isOpen())
        return;
    const uint64_t generation = m_generation.load(std::memory_order_acquire);
    QMetaObject::invokeMethod(this, [this, generation] { closeIfCurrent(generation); }, Qt::QueuedConnection);
}

void QtJobRunner::closeIfCurrent(uint64_t generation)
{
    if (generation != m_generation.load(std::memory_order_acquire) || !isOpen())
        return;
    if (m_dialog != nullptr && m_dialog->isVisible())
        m_dialog->reject();
}

void QtJobRunner::callOnInterface(const std::function<void()>& call)
{
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(this, [&call] { call(); }, Qt::BlockingQueuedConnection);
}
