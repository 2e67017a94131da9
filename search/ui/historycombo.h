#pragma once
// HistoryCombo: an editable drop-down whose list is the last texts the user
// confirmed, kept in the profile as numbered keys of one section ("What_0",
// "What_1" ...). Choosing an item puts it into the edit field; typing never
// adds items (the list changes only when the dialog is confirmed). UI thread
// only; each load or save reads or writes the profile once per key.

// Qt
#include <QComboBox>

// standard
#include <string>
#include <vector>

class CProfileFile;

class HistoryCombo : public QComboBox {
    Q_OBJECT
public:
    // keyPrefix: the key without its number ("What_").
    HistoryCombo(const char* section, const char* keyPrefix, QWidget* parent = nullptr);

    // Fills the list from key 0 upwards, stopping at the first empty value,
    // and selects the first item. A null profile leaves the list empty.
    void load(const CProfileFile* profile);
    // Writes the current text first, then the items without those equal to
    // it, at most ten (the model's history rule).
    void save(CProfileFile* profile) const;

    // The edit field's text as UTF-8.
    std::string text() const;
    std::vector<std::string> items() const;

private:
    std::string key(int index) const;

    const char* m_section;
    const char* m_keyPrefix;
};
