// own
#include "search/ui/replacefields.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "search/patternbuilder.h"
#include "search/ui/hexinputvalidator.h"
#include "search/ui/historycombo.h"

// Qt
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const char kReplaceTypeKey[] = "ReplaceType";

// Retaining the size of a hidden widget keeps its grid cell occupied, so the rows below do not
// move up.
void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

}  // namespace

// Creates the three rows' widgets as children of dialog; addRows places them and follow sets what
// is shown.
ReplaceFields::ReplaceFields(QWidget* dialog) : QObject(dialog)
{
    m_typeLabel = new QLabel(tr("替换类型:"), dialog);
    m_typeLabel->setObjectName(QStringLiteral("id1136"));
    m_type = new QComboBox(dialog);
    m_type->setObjectName(QStringLiteral("id1080"));
    m_type->addItems({QStringLiteral("Unicode"), QStringLiteral("ASCII")});
    m_typeLabel->setBuddy(m_type);
    // The rows below keep their places while the replace type is hidden.
    keepPlaceWhenHidden(m_typeLabel);
    keepPlaceWhenHidden(m_type);

    m_withLabel = new QLabel(tr("替换为:"), dialog);
    // The replacement history lives in the find dialogs' section under ReplaceWhat_0,
    // ReplaceWhat_1 and so on.
    m_with = new HistoryCombo(profile::SEC_DLGFINDBASE_CFG, "ReplaceWhat_", dialog);
    m_with->setObjectName(QStringLiteral("id1044"));
    // Created once as a child of the edit; follow attaches it only for hexadecimal finds.
    m_hexInput = new HexInputValidator(m_with->lineEdit());
    m_withLabel->setBuddy(m_with);

    m_previewLabel = new QLabel(tr("16进制:"), dialog);
    m_preview = new QLineEdit(dialog);
    m_preview->setObjectName(QStringLiteral("id1045"));
    m_preview->setReadOnly(true);
    m_previewLabel->setBuddy(m_preview);

    // The preview is recomputed whenever the type or the replacement text changes.
    connect(m_type, &QComboBox::currentIndexChanged, this, &ReplaceFields::updatePreview);
    connect(m_with, &QComboBox::editTextChanged, this, &ReplaceFields::updatePreview);
}

void ReplaceFields::addRows(QGridLayout* grid, int row)
{
    grid->addWidget(m_typeLabel, row, 0);
    grid->addWidget(m_type, row, 1, Qt::AlignLeft);
    grid->addWidget(m_withLabel, row + 1, 0);
    grid->addWidget(m_with, row + 1, 1);
    grid->addWidget(m_previewLabel, row + 2, 0);
    grid->addWidget(m_preview, row + 2, 1);
}

void ReplaceFields::load(const CProfileFile* profile)
{
    // Without a profile the type is 0, which is Unicode.
    const int64_t type = profile != nullptr ? profile->GetInt(profile::SEC_DLGFINDBASE_CFG, kReplaceTypeKey, 0) : 0;
    // A stored type the list does not hold reads as Unicode, the default.
    m_type->setCurrentIndex(type == 1 ? 1 : 0);
    m_with->load(profile);
    // Called here as well, because setCurrentIndex emits nothing when the index is unchanged.
    updatePreview();
}

void ReplaceFields::save(CProfileFile* profile) const
{
    if (profile == nullptr)
        return;
    m_with->save(profile);
    profile->SetInt(profile::SEC_DLGFINDBASE_CFG, kReplaceTypeKey, m_type->currentIndex());
}

void ReplaceFields::follow(int findType, int textKind, bool bigEndian, TextEncoding encoding)
{
    m_encoding = encoding;
    m_findType = findType;
    m_textKind = textKind;
    m_bigEndian = bigEndian;
    // The replace type is shown only when the text kind is TextAsciiOrUnicode.
    const bool either = textKind == TextAsciiOrUnicode;
    m_typeLabel->setVisible(either);
    m_type->setVisible(either);
    // The replacement is hexadecimal like the pattern: digits and blanks only.
    m_with->setValidator(findType == FindHex ? m_hexInput : nullptr);
    updatePreview();
}

// The bytes are parsed back from the preview, so the replacement is exactly what the preview
// shows.
std::vector<uint8_t> ReplaceFields::replacement() const { return parsePreviewBytes(m_preview->text().toStdString()); }

std::string ReplaceFields::problem() const { return typedTextProblem(m_with->text(), m_findType); }

void ReplaceFields::updatePreview()
{
    const std::string preview =
        replacementPreviewText(m_with->text(), m_findType, m_textKind, m_type->currentIndex(), m_bigEndian,
                               m_encoding);
    m_preview->setText(QString::fromStdString(preview));
    // Moves the cursor to the start so a long preview shows its beginning.
    m_preview->setCursorPosition(0);
}
