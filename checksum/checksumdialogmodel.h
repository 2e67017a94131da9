#pragma once
// ChecksumDialogModel: what the checksum dialog shows and decides apart from
// its widgets - the algorithm names, the choice remembered in
// global.ini (section SEC_DlgChecksum_CFG, key SelType: the chosen list
// positions as "2|5", empty when none), the scope it starts with, and what a
// confirmed choice hands to the checksum command. UI thread only; cheap.

// own
#include "checksum/checksumalgorithm.h"

// standard
#include <cstdint>
#include <string>
#include <vector>

class CProfileFile;

// What the command receives from a confirmed dialog.
struct ChecksumChoice {
    int scope = 1;                   // 0: the selection, 1: the whole document
    std::vector<int32_t> ids;        // the chosen identifiers in list order
    std::vector<std::string> names;  // the list text of each chosen identifier
};

// SelType's text for the chosen list positions, in the order given.
std::string formatSelType(const std::vector<int>& positions);
// The list positions a SelType text names: each part between "|" read as a
// decimal integer; positions outside the list are left out.
std::vector<int> parseSelType(const std::string& text);

class ChecksumDialogModel {
public:
    // At most this many algorithms are taken from one confirmation: every
    // one of the list, which has grown past the thirty of the old fixed array.
    static constexpr int kMaxChosen = ChecksumCount;

    // profile may be null: nothing is remembered.
    ChecksumDialogModel(CProfileFile* profile, bool selectionExists);

    // The list, in identifier order.
    std::vector<std::string> names() const;
    // The positions chosen last time.
    std::vector<int> preselected() const;
    bool selectionEnabled() const { return m_selectionExists; }
    // 0 (the selection) when there is one, else 1 (the whole document).
    int initialScope() const { return m_selectionExists ? 0 : 1; }

    // Takes the chosen positions (in any order; kept in list order, at most
    // kMaxChosen) and the scope, and remembers the positions.
    ChecksumChoice confirm(const std::vector<int>& positions, int scope) const;

private:
    CProfileFile* m_profile;
    bool m_selectionExists;
};
