#pragma once
// The Find (142) and Replace (147) dialogs as their commands use them: each
// shows the dialog modally, and when the user confirms it (the default button
// or the find all / replace all button) hands back the pattern it built, the
// replacement bytes and the request. The dialogs read their remembered
// choices and histories from profile when they open and write them when
// confirmed. UI thread only.

// own
#include "search/findrequest.h"
#include "search/searchpattern.h"

// standard
#include <cstdint>
#include <functional>
#include <vector>

class CProfileFile;
class QWidget;

// What a confirmed Find or Replace dialog hands to its command.
struct FindDialogResult {
    SearchPattern pattern;
    std::vector<uint8_t> replacement;  // Replace only; empty: a match is deleted
    FindRequest request;
};

// profile may be null (nothing read or remembered). True when confirmed.
// The text encoding is read from result.request.encoding as it comes in.
bool execFindDialog(QWidget* parent, CProfileFile* profile, FindDialogResult& result);
bool execReplaceDialog(QWidget* parent, CProfileFile* profile, FindDialogResult& result);

// Tests: answers both dialogs from a script instead of showing them
// (replace tells which dialog was asked for); an empty script restores them.
using FindDialogScript = std::function<bool(bool replace, FindDialogResult& result)>;
void setFindDialogScript(FindDialogScript script);
