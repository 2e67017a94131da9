// own
#include "search/ui/hexinputvalidator.h"
#include "search/hexinput.h"

// Qt
#include <QLineEdit>

HexInputValidator::HexInputValidator(QLineEdit* edit) : QValidator(edit), m_before(edit->text())
{
    // Emitted after every change the edit kept, whether typed or set by the
    // program, so m_before is the text an edit starts from.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State HexInputValidator::validate(QString& input, int& /*position*/) const
{
    switch (judgeHexEdit(m_before.toStdU16String(), input.toStdU16String())) {
    case HexInput::Acceptable:
        return Acceptable;
    case HexInput::Tolerated:
        return Intermediate;
    case HexInput::Refused:
        break;
    }
    return Invalid;
}
