// own
#include "search/comparedialogmodel.h"
#include "core/datasource.h"
#include "resources/messageids.h"
#include "settings/profilefile.h"
#include "settings/profilesections.h"
#include "settings/showmessage.h"

namespace {

// Keys run File_0, File_1, and so on, one for each history slot.
std::string key(int index) { return "File_" + std::to_string(index); }

// One box's checks: a text, a file that opens for reading, a file with bytes.
CompareRefusal checkOne(const std::string& path)
{
    // The empty check comes before any open. This refusal carries no path, since there is none to
    // name.
    if (path.empty())
        return {msg::ChooseTwoFilesToCompare, MessageWarning, {}};
    platform::FileHandle handle = openRaw(path, true, false);
    if (!handle.valid())
        return {msg::CannotOpenCompareFile, MessageWarning, path};
    if (handle.size() == 0)
        return {msg::CompareFileEmpty, MessageWarning, path};
    return {};
}

}  // namespace

// For example, "  a b\n" has its first non-blank at 2 and its last at 4, so it gives "a b". All
// blanks give an empty string.
std::string CompareDialogModel::trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> CompareDialogModel::loadHistory(const CProfileFile* store)
{
    std::vector<std::string> history;
    if (store == nullptr)
        return history;
    for (int i = 0; i < kHistorySize; ++i) {
        std::string value = store->GetString(profile::SEC_DLGCOMPARE_CFG, key(i));
        // The first empty value ends loading, so an entry after a gap is never read.
        if (value.empty())
            break;
        history.push_back(std::move(value));
    }
    return history;
}

CompareRefusal CompareDialogModel::check(const std::string& first, const std::string& second)
{
    // Paths are checked in order, and the first refusal wins. The equality test runs only when
    // both pass, and it compares the strings exactly.
    for (const std::string& path : {first, second})
        if (CompareRefusal refusal = checkOne(path); refusal.refused())
            return refusal;
    if (first == second)
        return {msg::CompareSameFiles, MessageError, {}};
    return {};
}

std::vector<std::string> CompareDialogModel::updatedHistory(const std::string& first, const std::string& second,
                                                            const std::vector<std::string>& items)
{
    // The chosen pair leads, then older items in order without those two. Items {B, C, A} with A
    // and B chosen give {A, B, C}.
    std::vector<std::string> history{first, second};
    for (const std::string& item : items) {
        if (history.size() >= size_t(kHistorySize))
            break;
        if (item != first && item != second)
            history.push_back(item);
    }
    return history;
}

void CompareDialogModel::saveHistory(CProfileFile* store, const std::vector<std::string>& history)
{
    if (store == nullptr)
        return;
    // Only history.size() keys are written; any higher keys keep their stored values.
    for (size_t i = 0; i < history.size() && i < size_t(kHistorySize); ++i)
        store->SetString(profile::SEC_DLGCOMPARE_CFG, key(int(i)), history[i]);
}

CompareMode CompareDialogModel::loadMode(const CProfileFile* store)
{
    if (store == nullptr)
        return CompareMode::ByOffset;
    // Any value other than 1, including the default 0 when the key is absent, reads as ByOffset.
    return store->GetInt(profile::SEC_DLGCOMPARE_CFG, "Mode", 0) == 1 ? CompareMode::Aligned : CompareMode::ByOffset;
}

void CompareDialogModel::saveMode(CProfileFile* store, CompareMode mode)
{
    if (store != nullptr)
        store->SetInt(profile::SEC_DLGCOMPARE_CFG, "Mode", static_cast<int>(mode));
}
