// own
#include "widgets/printdialogs.h"

// Qt
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class ToolkitPrintDialogs : public PrintDialogs {
public:
    bool pageSetup(QWidget* parent, QPrinter& printer) override
    {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    bool print(QWidget* parent, QPrinter& printer, bool selectionPossible) override
    {
        QPrintDialog dialog(&printer, parent);
        // The toolkit proposes its own folder and the document's title as a
        // file name, which for a title holding a path names no file at all.
        // Its output field has this name in every Qt 6; when it is not found
        // the toolkit's proposal stays.
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (file != nullptr && !fileProposal().isEmpty() && printer.outputFileName().isEmpty())
            file->setText(fileProposal());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionPossible);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    }
    bool useDefaultPrinter(QPrinter& printer) override
    {
        // Asking the print system: a machine without one answers with no
        // printer at once rather than waiting.
        const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
        if (printerInfo.isNull())
            return false;
        printer.setPrinterName(printerInfo.printerName());
        return printer.isValid();
    }
    void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override
    {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("printPreview"));
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) {
            paint(target);
        });
        dialog.exec();
    }
};

ToolkitPrintDialogs g_toolkit;
PrintDialogs* g_dialogs = nullptr;

}  // namespace

void setPrintDialogs(PrintDialogs* dialogs) { g_dialogs = dialogs; }

PrintDialogs& printDialogs() { return g_dialogs ? *g_dialogs : g_toolkit; }
