#pragma once
// The structure editor's entry point for the structure pane's commands.

class QWidget;
class TypeNode;

// Shows the structure editor modally over parent, on edited (null: none). Returns after it closed;
// every definition is resolved and laid out again by then. The caller rebuilds the structure pane.
void execStructureEditor(QWidget* parent, TypeNode* edited);
