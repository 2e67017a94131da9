#pragma once
// EditorPane: the editing area of one view — where the hex editing window
// sits — and the document's bytes behind it. The view talks to the pane only
// through the calls and signals below, so the hex editing window and its
// model take this place without the document, view or frame changing.
//
// Until then the pane shows a read-only dump of the first bytes of the source
// and holds no edits: saving writes the source's bytes unchanged.
// Owned by its view. UI thread only.

// Qt
#include <QString>
#include <QWidget>

// standard
#include <cstdint>

class QPlainTextEdit;

class EditorPane : public QWidget {
    Q_OBJECT
public:
    explicit EditorPane(QWidget* parent = nullptr);

    // Opens the document's source (a file, or a device when isDisk). False
    // when it cannot be read.
    bool openSource(const QString& path, bool isDisk);
    bool hasSource() const { return !m_sourcePath.isEmpty(); }
    const QString& sourcePath() const { return m_sourcePath; }
    int64_t documentSize() const { return m_size; }

    // Writes the document's bytes to path. False, after telling the user,
    // when that fails.
    bool saveTo(const QString& path);
    // Turns typed bytes not yet committed into an edit of their own.
    void commitPending();

    // The hex editing window (for focus and the view's commands).
    QWidget* editorWindow() const;

signals:
    void modified();                              // first change after clean
    void clean();                                 // back to the saved state
    void diskTitleChanged(const QString& title);  // a disk document's sector title
    void caretMoved(int64_t offset);
    void sizeChanged(int64_t size);

private:
    void showDump(const QByteArray& bytes);

    QPlainTextEdit* m_placeholder = nullptr;
    QString m_sourcePath;
    int64_t m_size = 0;
};
