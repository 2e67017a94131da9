// own
#include "app/documentname.h"
#include "app/childframe.h"
#include "app/dravikdoc.h"

// Qt
#include <QDir>
#include <QFileInfo>

namespace {

const CDravikDoc* documentOf(const QWidget& view)
{
    // Walks up the parent chain to the first CChildFrame; a widget outside any document window
    // gives null.
    for (const QWidget* widget = &view; widget != nullptr; widget = widget->parentWidget())
        if (const auto* child = qobject_cast<const CChildFrame*>(widget))
            return child->document();
    return nullptr;
}

QString plainTitle(const CDravikDoc& doc)
{
    QString title = doc.title();
    // The " *" mark is cut only while the document is modified, e.g. "a.bin *" becomes "a.bin".
    if (doc.isModified() && title.endsWith(QStringLiteral(" *")))
        title.chop(2);
    return title;
}

}  // namespace

QString documentSourceName(const QWidget& view)
{
    const CDravikDoc* doc = documentOf(view);
    if (doc == nullptr)
        return QString();
    // A file document gives its absolute path; a disk or one never saved gives its plain title.
    if (!doc->pathName().isEmpty() && !doc->isDisk())
        return QFileInfo(doc->pathName()).absoluteFilePath();
    return plainTitle(*doc);
}

QString printFileProposal(const QWidget& view)
{
    const CDravikDoc* doc = documentOf(view);
    QString folder = QDir::homePath();
    QString name = QStringLiteral("print");
    if (doc != nullptr && !doc->pathName().isEmpty() && !doc->isDisk()) {
        const QFileInfo file(doc->pathName());
        name = file.fileName();
        const QFileInfo parent(file.absolutePath());
        // A folder that is missing or cannot be written to leaves the home folder in place.
        if (parent.isDir() && parent.isWritable())
            folder = file.absolutePath();
    } else if (doc != nullptr) {
        // A title may be a device path or hold slashes: only its last part
        // can name a file.
        const QString title = plainTitle(*doc);
        // Keeps the part after the last slash, e.g. a title "/dev/sdb" proposes "sdb.pdf" in the
        // home folder; an empty part keeps "print".
        const QString last = title.section(QLatin1Char('/'), -1).trimmed();
        if (!last.isEmpty())
            name = last;
    }
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}
