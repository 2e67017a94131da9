#pragma once
// The pieces the three sector dialogs share: their number edits (object name
// "id<N>", read with the rules of disk/sectorfields.h) and the OK and Cancel
// buttons. UI thread only.

// standard
#include <cstdint>
#include <functional>
#include <initializer_list>

class QDialog;
class QLayout;
class QLineEdit;
class QWidget;

// A number edit showing "0"; a read-only one is skipped by Tab.
QLineEdit* sectorNumberEdit(QWidget* parent, int id, bool readOnly);
// The edit's text read as a number; previous when it holds none.
int64_t sectorFieldValue(const QLineEdit* edit, int64_t previous);
void setSectorField(QLineEdit* edit, int64_t value);
// OK's first check: every edit holds a whole number. The first that does not
// gets the refusal's message and the focus.
bool sectorFieldsHoldNumbers(std::initializer_list<QLineEdit*> edits);

// OK (id1, the default button) calling confirm, and Cancel (id2) rejecting
// the dialog, one above the other.
QLayout* sectorDialogButtons(QDialog* dialog, const std::function<void()>& confirm);
