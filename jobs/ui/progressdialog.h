#pragma once
// ProgressDialog (dialog 137): the modal window shown while a long job runs.
// A read-only status line, a 0..100 bar and a Cancel button. It polls the
// job's JobStatus every 100 ms instead of being told, so the worker can
// publish progress as often as it likes at the cost of a plain store.
// Cancel, Escape and the close box all end it with Cancel (reject).
//
// Created once by the job runner and shown again for every job; owned by
// its parent window. UI thread only; the JobStatus must outlive it.

// Qt
#include <QBasicTimer>
#include <QDialog>

class JobStatus;
class QLineEdit;
class QProgressBar;
class QPushButton;

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 100;

    ProgressDialog(JobStatus& status, QWidget* parent = nullptr);

    // Copies the status text and percent into the controls (the timer's work).
    void refresh();

    QLineEdit* statusLine() const { return m_text; }
    QProgressBar* progressBar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // The dialog has been shown for a job (caption, text and bar are set).
    void opened();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    JobStatus& m_status;
    QLineEdit* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QBasicTimer m_timer;
};
