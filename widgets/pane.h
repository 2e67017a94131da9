#pragma once
// Pane: what a subsystem gives the main frame for one docking pane: the
// pane's id (its title's string id, namespace pane in resources/commandids.h),
// the widget the frame docks, and the hooks through which the frame keeps it current. The frame owns the
// pane object; the dock owns the widget and outlives the pane object, so a
// pane may still reach its widget while it is destroyed. A new pane is a
// class in its subsystem's ui/ folder and one line in app/panes.cpp.
// UI thread only.

class CommandTarget;
class QByteArray;
class QMdiArea;
class QWidget;

class Pane {
public:
    virtual ~Pane() = default;

    virtual int paneId() const = 0;
    // The View menu's command that shows or hides the pane; 0 for the panes
    // numbered as commands from paneId (cmd::PaneCommandBase).
    virtual int viewCommand() const { return 0; }
    // The pane's content, made with the pane; the frame docks it once.
    virtual QWidget* widget() const = 0;

    // Called once the frame has docked the widget: documents is the area
    // whose windows the pane may follow.
    virtual void docked(QMdiArea* /*documents*/) {}
    // The view in front reports up to 16 bytes at its selection start or
    // caret (after a caret move or an edit).
    virtual void caretBytesChanged(QWidget* /*view*/, const QByteArray& /*bytes*/) {}
    // Offsets are now written in the other radix: shown offsets are redone.
    virtual void offsetRadixChanged() {}
    // The main window is closing (its layout is saved already).
    virtual void frameClosing() {}
    // The commands the pane handles wherever they come from (menu, toolbar,
    // key): the frame asks it after its own commands. Null: none.
    virtual CommandTarget* commandTarget() { return nullptr; }
};
