#pragma once
// What the compare dialog (136) decides besides showing its controls: the
// shared history of its two file boxes, kept in the profile as File_0 to
// File_9, and the checks of "比较" before the comparison may start. UI
// thread (the profile is read and written at once; the checks open the
// files for a moment).

// own
#include "search/differencelist.h"

// standard
#include <string>
#include <vector>

class CProfileFile;

// Why "比较" keeps the dialog open: the message to show (id, kind) and the
// text it is formatted with (empty for a message without one).
struct CompareRefusal {
    int messageId = 0;  // 0: nothing refused
    int kind = 0;
    std::string argument;
    bool refused() const { return messageId != 0; }
};

class CompareDialogModel {
public:
    static constexpr int kHistorySize = 10;

    // Both boxes' items: File_0, File_1 ... up to the first empty value.
    static std::vector<std::string> loadHistory(const CProfileFile* store);
    // The two texts with their leading and trailing blanks removed are the
    // paths to compare; the first failing check, in the order first box,
    // second box, then the pair (the same path twice).
    static CompareRefusal check(const std::string& first, const std::string& second);
    // The history after a confirmed comparison: the two paths, then items
    // (the first box's, in order) without those equal to either, at most ten.
    static std::vector<std::string> updatedHistory(const std::string& first, const std::string& second,
                                                   const std::vector<std::string>& items);
    static void saveHistory(CProfileFile* store, const std::vector<std::string>& history);
    // The mode of the last confirmed comparison (Mode: 0 by offset, 1
    // aligned; by offset when unset or unknown).
    static CompareMode loadMode(const CProfileFile* store);
    static void saveMode(CProfileFile* store, CompareMode mode);
    static std::string trimmed(const std::string& text);
};
