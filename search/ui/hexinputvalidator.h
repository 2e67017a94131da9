#pragma once
// HexInputValidator: keeps a line edit to hexadecimal digits and blanks as
// the user types (judgeHexEdit): a key, a paste or a drop that would bring
// in another character is refused and the text stays as it was. Text set by
// the program (a history item) is not judged. Attached to and detached from
// a box with QLineEdit::setValidator as the find type changes; it follows
// the box's text to know what each edit changed. UI thread only; a child of
// the line edit it watches.

// Qt
#include <QValidator>

class QLineEdit;

class HexInputValidator : public QValidator {
    Q_OBJECT
public:
    explicit HexInputValidator(QLineEdit* edit);

    State validate(QString& input, int& position) const override;

private:
    // The text as it stood after the last accepted change.
    QString m_before;
};
