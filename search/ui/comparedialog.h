#pragma once
// The compare dialog (136, "比较文件"): two file boxes sharing one history,
// each with a browse button, the choice of pairing bytes by offset or
// aligning the files (remembered), and "比较", which checks both files and keeps
// the dialog open, after telling why, until they can be compared. The
// confirmed pair heads the history. UI thread only.

// own
#include "search/differencelist.h"

// standard
#include <string>

class CProfileFile;
class QWidget;

struct ComparePaths {
    std::string first;
    std::string second;
    CompareMode mode = CompareMode::ByOffset;
};

// store may be null (no history read or written). True when confirmed;
// paths then holds the two checked paths.
bool execCompareDialog(QWidget* parent, CProfileFile* store, ComparePaths& paths);
