#pragma once
// CDravikView: a view of one document (shared with the document object).
// Hosts the editor pane, sized to the
// whole view, and passes the keyboard focus to it. The pane's reports reach
// the document (modified, clean, disk title) and the main frame (caret
// offset, size) from here. The view's own commands (editing, display
// options, printing) are claimed here as they are built.
// Owned by its child frame. UI thread only.

// own
#include "widgets/commandtarget.h"

// Qt
#include <QWidget>

// standard
#include <cstdint>
#include <memory>

class CMainFrame;
class HexDocument;
class EditorPane;

class CDravikView : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    CDravikView(CMainFrame* frame, std::shared_ptr<HexDocument> document, QWidget* parent = nullptr);

    EditorPane* editorPane() const { return m_pane; }
    CMainFrame* mainFrame() const { return m_frame; }

    // The view became the active one: the frame's status bar shows its state.
    void activated();

    bool commandState(int id, CommandState& state) override;
    bool runCommand(int id) override;

private:
    // The hex view's reports to the frame's status bar, quick view and menus.
    void connectHexView();
    void showContextMenu(const QPoint& globalPos, bool offsetMenu);

    CMainFrame* m_frame;
    EditorPane* m_pane;
    int64_t m_caret = 0;
};
