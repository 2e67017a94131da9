// own
#include "search/ui/valueoptionspage.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"

// Qt
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Only the value 1 reads as big-endian. A missing key, 0 or any other stored value gives
// little-endian.
const char kEndianKey[] = "Endian";

}  // namespace

ValueOptionsPage::ValueOptionsPage(const CProfileFile* profile, QWidget* parent) : FindOptionsPage(parent)
{
    setObjectName(QStringLiteral("id146"));
    m_little = new QRadioButton(tr("小字节序"), this);
    m_little->setObjectName(QStringLiteral("id1038"));
    m_big = new QRadioButton(tr("大字节序"), this);
    m_big->setObjectName(QStringLiteral("id1039"));
    auto* order = new QButtonGroup(this);
    order->addButton(m_little);
    order->addButton(m_big);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_little);
    layout->addWidget(m_big);
    layout->addStretch(1);

    // A null profile or a missing key selects little-endian.
    const bool big = profile != nullptr && profile->GetInt(profile::SEC_DlgFTypeValue_CFG, kEndianKey, 0) == 1;
    (big ? m_big : m_little)->setChecked(true);
    // The two radios are exclusive, so every switch toggles m_big. One connection is enough for
    // changed() to fire once per switch in either direction. It is made after the initial check,
    // so loading emits nothing.
    connect(m_big, &QRadioButton::toggled, this, &FindOptionsPage::changed);
}

bool ValueOptionsPage::bigEndian() const { return m_big->isChecked(); }

// Writes 1 for big-endian and 0 for little-endian. A null profile writes nothing.
void ValueOptionsPage::save(CProfileFile* profile) const
{
    if (profile != nullptr)
        profile->SetInt(profile::SEC_DlgFTypeValue_CFG, kEndianKey, bigEndian() ? 1 : 0);
}
