// own
#include "app/recentfilelist.h"

// Qt
#include <QSettings>

namespace {
const char kGroup[] = "Recent File List";
}

void RecentFileList::load()
{
    // Reads File1..File10 in order, skipping empty values and later duplicates, so the stored
    // order becomes the list's order.
    m_paths.clear();
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 1; i <= kSize; ++i) {
        QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths << path;
    }
}

void RecentFileList::add(const QString& path)
{
    // Empty paths, and paths ending in either separator, are refused without touching the store.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return;
    m_paths.removeAll(path);
    m_paths.prepend(path);
    // Adding an eleventh path drops the last entry, which is the oldest.
    while (m_paths.size() > kSize)
        m_paths.removeLast();
    save();
}

void RecentFileList::remove(const QString& path)
{
    // The list is stored only when something was actually removed.
    if (m_paths.removeAll(path) > 0)
        save();
}

void RecentFileList::save() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    // Keys beyond the list's length are removed, so a shorter list leaves no stale entries. The
    // callback runs after every store.
    for (int i = 1; i <= kSize; ++i) {
        QString key = QStringLiteral("File%1").arg(i);
        if (i <= m_paths.size())
            settings.setValue(key, m_paths.at(i - 1));
        else
            settings.remove(key);
    }
    if (m_changed)
        m_changed();
}
