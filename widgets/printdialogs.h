#pragma once
// PrintDialogs: the one way the interface asks about printing: the page
// setup dialog, the print dialog, the default printer and the print
// preview window. The program uses the toolkit's print dialogs; tests
// install scripted ones that print to PDF files without a modal window.
// UI thread only.

// Qt
#include <QString>

// standard
#include <functional>

class QPrinter;
class QWidget;

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // Paper, orientation and margins of printer; true when confirmed.
    virtual bool pageSetup(QWidget* parent, QPrinter& printer) = 0;
    // The printer, the copies and what to print; selectionPossible offers
    // the selection (printer's print range says what was chosen). True
    // when the user chose to print.
    virtual bool print(QWidget* parent, QPrinter& printer, bool selectionPossible) = 0;
    // Points printer at the system's default printer; false when there is none.
    virtual bool useDefaultPrinter(QPrinter& printer) = 0;
    // Shows the pages paint draws onto the printer it is given, until the
    // user closes the window (which may print them too).
    virtual void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;

    // The file the next print dialog proposes when the user prints to a
    // file (empty: the toolkit's own proposal).
    void setFileProposal(const QString& path) { m_fileProposal = path; }
    const QString& fileProposal() const { return m_fileProposal; }

private:
    QString m_fileProposal;
};

// Installs dialogs (not owned); nullptr restores the toolkit's.
void setPrintDialogs(PrintDialogs* dialogs);
PrintDialogs& printDialogs();
