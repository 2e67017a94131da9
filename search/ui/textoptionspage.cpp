// own
#include "search/ui/textoptionspage.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "search/patternbuilder.h"
#include "widgets/controlname.h"

// Qt
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both keys live in SEC_DlgFTypeText_CFG. Asc holds the text kind as its numeric constant, and
// IgnoreCase holds 1 or 0.
const char kAscKey[] = "Asc";
const char kIgnoreCaseKey[] = "IgnoreCase";

QRadioButton* radio(const QString& text, int id, QWidget* parent)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(controlName(id));
    return button;
}

}  // namespace

// The stored state is applied before the signals are connected. Restoring the check box and the
// radios therefore emits no changed().
TextOptionsPage::TextOptionsPage(const CProfileFile* profile, QWidget* parent) : FindOptionsPage(parent)
{
    setObjectName(QStringLiteral("id145"));
    m_matchCase = new QCheckBox(tr("区分大小写"), this);
    m_matchCase->setObjectName(QStringLiteral("id1041"));
    m_ascii = radio(tr("ASCII字符串"), 1035, this);
    m_unicode = radio(tr("Unicode字符串"), 1036, this);
    m_either = radio(tr("ASCII 或 Unicode 字符串"), 1037, this);
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* button : {m_ascii, m_unicode, m_either})
        kinds->addButton(button);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_ascii);
    layout->addWidget(m_unicode);
    layout->addWidget(m_either);
    layout->addStretch(1);

    // A null profile reads as TextAscii, the same as a missing key.
    const int64_t kind = profile != nullptr ? profile->GetInt(profile::SEC_DlgFTypeText_CFG, kAscKey, TextAscii) : int64_t{TextAscii};
    // A stored kind this page does not offer reads as the default, so that
    // one radio is always checked and the reported kind is one the search knows.
    (kind == TextUnicode ? m_unicode : kind == TextAsciiOrUnicode ? m_either : m_ascii)->setChecked(true);
    // A missing key or a null profile means case is ignored. The check box shows the opposite,
    // matching case.
    const bool ignore = profile == nullptr || profile->GetInt(profile::SEC_DlgFTypeText_CFG, kIgnoreCaseKey, 1) != 0;
    m_matchCase->setChecked(!ignore);

    connect(m_matchCase, &QCheckBox::toggled, this, &FindOptionsPage::changed);
    // buttonToggled fires twice on a switch: once for the radio turned off and once for the one
    // turned on. Reacting only to checked emits changed() once per switch.
    connect(kinds, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            emit changed();
    });
}

// The result is TextAscii whenever neither of the other two radios is checked.
int TextOptionsPage::textKind() const
{
    if (m_unicode->isChecked())
        return TextUnicode;
    return m_either->isChecked() ? TextAsciiOrUnicode : TextAscii;
}

bool TextOptionsPage::ignoreCase() const { return !m_matchCase->isChecked(); }

// With a null profile, nothing is written and the choices are forgotten.
void TextOptionsPage::save(CProfileFile* profile) const
{
    if (profile == nullptr)
        return;
    profile->SetInt(profile::SEC_DlgFTypeText_CFG, kAscKey, textKind());
    profile->SetInt(profile::SEC_DlgFTypeText_CFG, kIgnoreCaseKey, ignoreCase() ? 1 : 0);
}
