// own
#include "desktop/ui/helpwindow.h"
#include "settings/showmessage.h"

// Qt
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a text-only button with an object name, owned by parent.
QToolButton* toolButton(QWidget* parent, const QString& text, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

// Qt::Window keeps it a top-level window even when given the main window as parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Dravik 帮助"));
    // With WA_DeleteOnClose off, closing only hides the window, so helpWindow's pointer and the
    // page history survive.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links between the manual's pages are followed here; any other link
    // (a web address, another program's file) goes to the desktop.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    m_back = toolButton(this, tr("后退"), "helpBack");
    m_forward = toolButton(this, tr("前进"), "helpForward");
    auto* home = toolButton(this, tr("目录"), "helpHome");
    auto* external = toolButton(this, tr("在网页浏览器中打开"), "helpOpenInBrowser");
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("helpSearch"));
    m_search->setPlaceholderText(tr("在本页中查找"));
    m_search->setClearButtonEnabled(true);
    // Both buttons start disabled. After that, the browser's backwardAvailable and
    // forwardAvailable signals keep them in step with the history.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(external, &QToolButton::clicked, this, &HelpWindow::openInBrowser);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        // Shift is read at the moment Enter is pressed: held means search backward, otherwise
        // forward.
        findText((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
    });
    // The usual keys of a reader: Alt+Left and Alt+Right, Ctrl+F.
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, m_browser, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, m_browser, &QTextBrowser::forward);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(home);
    // The search field takes the spare width of the bar.
    bar->addWidget(m_search, 1);
    bar->addWidget(external);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    resize(800, 600);
}

void HelpWindow::showPage(const QString& path)
{
    const QUrl page = QUrl::fromLocalFile(path);
    // The page is reloaded only when it differs from the one shown, so asking again for the same
    // page keeps its scroll position and history. A different page starts a fresh history holding
    // only itself.
    if (m_browser->source() != page) {
        m_browser->clearHistory();
        m_browser->setSource(page);
    }
    // show, raise and activateWindow bring forward a window that is already open behind others,
    // not only a hidden one.
    show();
    raise();
    activateWindow();
}

void HelpWindow::followLink(const QUrl& url)
{
    // Relative links are resolved against the page shown.
    const QUrl target = m_browser->source().resolved(url);
    // A link within the page: the browser scrolls to its anchor.
    if (target.isLocalFile() && target.adjusted(QUrl::RemoveFragment) == m_browser->source().adjusted(QUrl::RemoveFragment)) {
        m_browser->scrollToAnchor(target.fragment());
        return;
    }
    // Only local .html or .htm files, in any letter case, open inside the window. Other local
    // files, such as images or PDFs, and every non-local address go to the desktop.
    const QString suffix = QFileInfo(target.toLocalFile()).suffix().toLower();
    if (target.isLocalFile() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))) {
        m_browser->setSource(target);
        return;
    }
    if (!QDesktopServices::openUrl(target))
        ShowMessage(tr("无法打开 \"%1\".").arg(target.toDisplayString()).toStdString(), MessageError);
}

void HelpWindow::findText(bool backward)
{
    const QString text = m_search->text();
    // An empty search field does nothing, not even a beep.
    if (text.isEmpty())
        return;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // find starts from the current cursor or selection, so each Enter moves on from the last
    // match.
    if (m_browser->find(text, flags))
        return;
    // Past the last match: go round from the other end of the page.
    QTextCursor cursor = m_browser->textCursor();
    // Moving to the start or end drops the current selection. A text that is not in the page at
    // all then ends in a beep.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    if (!m_browser->find(text, flags))
        QApplication::beep();
}

void HelpWindow::openInBrowser()
{
    const QUrl page = m_browser->source();
    // Nothing is shown yet, so there is nothing to hand to the browser.
    if (page.isEmpty())
        return;
    if (!QDesktopServices::openUrl(page))
        ShowMessage(tr("无法在网页浏览器中打开 \"%1\".").arg(page.toDisplayString()).toStdString(), MessageError);
}

HelpWindow& helpWindow(QWidget* parent)
{
    // QPointer turns null if the window is ever destroyed, for example with its parent, so the
    // next call makes a new window. parent matters only on that first call.
    static QPointer<HelpWindow> window;
    if (window.isNull())
        window = new HelpWindow(parent);
    return *window;
}
