// HexEditModel: saving, carried out by DocumentSaver.

// own
#include "core/changewatch.h"
#include "core/documentsaver.h"
#include "core/hexeditmodel.h"

bool HexEditModel::saveTo(const std::string& target)
{
    changewatch::beforeChange(*this);
    return DocumentSaver(*this).saveTo(target);
}

int HexEditModel::saveInPlace(const std::string& target)
{
    changewatch::beforeChange(*this);
    return DocumentSaver(*this).saveInPlace(target);
}

int HexEditModel::makeBackup(const std::string& target) { return DocumentSaver(*this).makeBackup(target); }

bool HexEditModel::hasFreeSpace(const std::string& folder, bool report, int64_t needed)
{
    return DocumentSaver(*this).hasFreeSpace(folder, report, needed);
}

bool HexEditModel::saveSelection(const std::string& path) { return DocumentSaver(*this).saveSelection(path); }
