#pragma once
// The find in files (143) and replace in files (152) dialogs: the find
// dialog base (find type, find what, preview, options pages and, for 152,
// the replace part; no find-all button, the direction hidden) plus the file
// name patterns 1032 ("*.txt;*.log"), the folder 1111 with its browse
// button 1008, and "查看子文件夹" 1064.
//
// The patterns and the folder keep their last ten texts in the profile
// (section SEC_DlgFindInFiles_CFG, keys Filter_%d and Dir_%d), the check box
// its state (SubFolder); they are written when the dialog is confirmed,
// together with the base's own choices. Neither the folder nor the patterns
// are checked here: a folder that does not exist simply yields no files.
// UI thread only.

// own
#include "search/ui/finddialog.h"

// standard
#include <functional>

class CProfileFile;
class QWidget;

// Shows dialog 143 (replace = false) or 152 modally; true when confirmed,
// with the pattern, the replacement (152) and the request (folder,
// fileFilter, subfolders and the options). profile may be null.
bool execFilesDialog(QWidget* parent, CProfileFile* profile, bool replace, FindDialogResult& result);

// Tests: answers the dialogs from a script instead of showing them; an
// empty script restores them.
using FilesDialogScript = std::function<bool(bool replace, FindDialogResult& result)>;
void setFilesDialogScript(FilesDialogScript script);
