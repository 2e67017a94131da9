// own
#include "search/ui/historycombo.h"
#include "settings/profilefile.h"
#include "search/patternbuilder.h"

namespace {

constexpr int kHistorySize = 10;

}  // namespace

HistoryCombo::HistoryCombo(const char* section, const char* keyPrefix, QWidget* parent)
    : QComboBox(parent), m_section(section), m_keyPrefix(keyPrefix)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: a history item must never lengthen what the
    // user typed (typing "ab" searches "ab" even when "abc" is in the list).
    setCompleter(nullptr);
    // Long texts scroll inside the field instead of widening the dialog.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

std::string HistoryCombo::key(int index) const { return m_keyPrefix + std::to_string(index); }

void HistoryCombo::load(const CProfileFile* profile)
{
    clear();
    if (profile == nullptr)
        return;
    for (int i = 0; i < kHistorySize; ++i) {
        const std::string value = profile->GetString(m_section, key(i));
        if (value.empty())
            break;
        addItem(QString::fromStdString(value));
    }
    if (count() > 0)
        setCurrentIndex(0);
}

void HistoryCombo::save(CProfileFile* profile) const
{
    if (profile == nullptr)
        return;
    const std::vector<std::string> history = updatedHistory(text(), items());
    for (size_t i = 0; i < history.size(); ++i)
        profile->SetString(m_section, key(static_cast<int>(i)), history[i]);
}

std::string HistoryCombo::text() const { return currentText().toStdString(); }

std::vector<std::string> HistoryCombo::items() const
{
    std::vector<std::string> list;
    list.reserve(static_cast<size_t>(count()));
    for (int i = 0; i < count(); ++i)
        list.push_back(itemText(i).toStdString());
    return list;
}
