// own
#include "jobs/ui/progressdialog.h"
#include "widgets/dialogwindow.h"
#include "jobs/jobstatus.h"

// Qt
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimerEvent>
#include <QVBoxLayout>

// standard
#include <algorithm>

namespace {

// The dialog's size in dialog units (horizontal units are a quarter of the
// average character width, vertical ones an eighth of the line height).
constexpr int kWidthUnits = 286;
// Both sizes are scaled by the font in the constructor: with an 8-pixel average character width,
// 286 units give 572 pixels.
constexpr int kHeightUnits = 98;

}  // namespace

ProgressDialog::ProgressDialog(JobStatus& status, QWidget* parent)
    : QDialog(parent, dialogWindowFlags()), m_status(status)
{
    setObjectName(QStringLiteral("progressDialog137"));
    setWindowTitle(tr("对话框"));
    // The context-help button is taken off whatever flags dialogWindowFlags gave.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("id1101"));
    // Read-only and unable to take focus, so keyboard input stays with the dialog and its Cancel
    // button.
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("id1025"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    m_cancel = new QPushButton(tr("取消"), this);
    m_cancel->setObjectName(QStringLiteral("id2"));
    // As the default button, Enter cancels the job too.
    m_cancel->setDefault(true);
    // A click ends the dialog through reject, the same way Escape and the close box do.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Never smaller than its contents need: the button's text is longer in
    // some languages than the dialog units allow for.
    const QFontMetrics metrics(font());
    // Average width 8 and line height 16 give 572 x 196; expandedTo then widens or heightens
    // whichever side sizeHint needs larger.
    setFixedSize(QSize(kWidthUnits * metrics.averageCharWidth() / 4, kHeightUnits * metrics.height() / 8)
                     .expandedTo(sizeHint()));
}

void ProgressDialog::refresh()
{
    // Runs every kRefreshMs; statusText() copies the text under the status's lock.
    const QString text = QString::fromStdString(m_status.statusText());
    // The text is set only when it changed, so the cursor is not reset at every tick; setting it
    // to 0 shows the start of a long text.
    if (m_text->text() != text) {
        m_text->setText(text);
        m_text->setCursorPosition(0);
    }
    // Clamped, because setPercent stores any value a worker passes.
    m_bar->setValue(std::clamp(m_status.percent(), 0, 100));
}

void ProgressDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, made by the window system, is not a new job: the caption, controls and
    // timer stay as they are.
    if (event->spontaneous())
        return;
    setWindowTitle(QString::fromStdString(m_status.title()));
    // Each job starts its bar at 0 instead of at the previous job's last value.
    m_bar->setValue(0);
    m_text->setText(QString::fromStdString(m_status.statusText()));
    m_text->setCursorPosition(0);
    // The timer starts only here, so polling runs only while the dialog is shown; opened is
    // emitted once caption and text are set.
    m_timer.start(kRefreshMs, this);
    emit opened();
}

void ProgressDialog::hideEvent(QHideEvent* event)
{
    // A spontaneous hide keeps the timer running, so the bar is current when the window comes
    // back.
    if (!event->spontaneous())
        m_timer.stop();
    QDialog::hideEvent(event);
}

void ProgressDialog::timerEvent(QTimerEvent* event)
{
    // A QBasicTimer event carries the timer's id; any other timer goes to QDialog.
    if (event->timerId() == m_timer.timerId())
        refresh();
    else
        QDialog::timerEvent(event);
}
