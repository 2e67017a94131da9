#pragma once
// HelpWindow: the manual read inside the program, so that Help > Contents
// works on a desktop without a web browser. A text browser over the
// manual's HTML pages: its links move between the pages, Back and Forward
// retrace them, a search field finds text in the page shown (Enter: the
// next match, Shift+Enter: the one before), and "Open in Web Browser" hands
// the page shown to the desktop's browser. Links to other places than the
// manual's files go to the desktop at once.
//
// One window for the program (helpWindow()), made on first use, hidden
// rather than destroyed when closed. UI thread only.

// Qt
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows page (a local file) and brings the window forward.
    void showPage(const QString& path);
    QTextBrowser* browser() const { return m_browser; }

private:
    void findText(bool backward);
    void openInBrowser();
    void followLink(const QUrl& url);

    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

// The program's help window; parent (the main window) only on first use.
HelpWindow& helpWindow(QWidget* parent);
