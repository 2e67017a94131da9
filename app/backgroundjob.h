#pragma once
// What a view's command needs around a long job on its document: the job
// runner of the view's main window, and a guard that keeps the view's
// commands waiting, disabled, while the job works from the document's bytes.
// UI thread only.

class CDravikView;
class EditorPane;
class QtJobRunner;

// The job runner of the view's main window (of the view when it has none).
QtJobRunner& viewJobRunner(CDravikView& view);

class BackgroundJob {
public:
    explicit BackgroundJob(EditorPane& pane);
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

private:
    EditorPane& m_pane;
};
