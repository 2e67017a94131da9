#pragma once
// DiskMessage: a message of the drive list or the sector tools that a check or
// a job wants shown (a msg:: id with its formatted text), carried back to the
// interface thread instead of being shown where it was found.

// standard
#include <cstdint>
#include <string>

// A message to show: its text (already formatted) and kind (0 Information,
// 1 Warning, 2 Error). Empty text means nothing to report.
struct DiskMessage {
    int id = 0;
    int kind = 0;
    std::string text;

    bool empty() const { return text.empty(); }
    // The table text of id formatted with the arguments.
    static DiskMessage make(int id, int kind);
    static DiskMessage withText(int id, int kind, const std::string& argument);
    static DiskMessage withCount(int id, int kind, int64_t count);
    // For the texts this program adds: "name" and "sector" fill them; while the
    // table lacks id, fallbackId (with name when it has a placeholder) is used.
    static DiskMessage withNameAndSector(int id, int fallbackId, int kind, const std::string& name, int64_t sector);
};

// Shows the message through ShowMessage (nothing for an empty one); returns its answer.
int showDiskMessage(const DiskMessage& message, unsigned flags = 0);
