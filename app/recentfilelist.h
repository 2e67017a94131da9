#pragma once
// RecentFileList: the ten most recently opened files, most recent first, kept
// in the application's settings ("Morvane"/"Dravik", group "Recent File
// List", keys File1 .. File10). Paths are compared exactly as given; a path
// ending with a separator (a drive) never enters the list. UI thread only.

// Qt
#include <QStringList>

// standard
#include <functional>

class RecentFileList {
public:
    static constexpr int kSize = 10;

    // Reads the stored list.
    void load();
    // Puts path first (moving it when present) and stores the list.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& paths() const { return m_paths; }
    // Called after every change (the File menu shows the list).
    void setChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

private:
    void save() const;
    QStringList m_paths;
    std::function<void()> m_changed;
};
