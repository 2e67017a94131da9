// HexEditModel: saving, carried out by DocumentSaver.

// own
#include "core/changewatch.h"
#include "core/documentsaver.h"
#include "core/hexeditmodel.h"

ModelResult HexEditModel::saveTo(const std::string& target, SaveOptions options)
{
    // beforeChange runs before each save that may rewrite the source, here and in saveInPlace;
    // each call builds its own DocumentSaver, and a failure is taken from that same saver.
    changewatch::beforeChange(*this);
    DocumentSaver saver(*this, options);
    return saver.saveTo(target) ? ModelResult::success() : saver.failure();
}

SaveQuestions HexEditModel::saveQuestions(const std::string& target)
{
    // Committing first lets the answers count bytes still held in the pending typing.
    commitPending();
    const DocumentSaver saver(*this);
    return SaveQuestions{saver.needsBackupAnswer(target), saver.needsLargeSaveAnswer(target)};
}

int HexEditModel::saveInPlace(const std::string& target)
{
    changewatch::beforeChange(*this);
    return DocumentSaver(*this).saveInPlace(target);
}

// makeBackup and hasFreeSpace neither commit typing nor call beforeChange.
int HexEditModel::makeBackup(const std::string& target) { return DocumentSaver(*this).makeBackup(target); }

bool HexEditModel::hasFreeSpace(const std::string& folder, bool report, int64_t needed)
{
    return DocumentSaver(*this).hasFreeSpace(folder, report, needed);
}

ModelResult HexEditModel::saveSelection(const std::string& path)
{
    DocumentSaver saver(*this);
    return saver.saveSelection(path) ? ModelResult::success() : saver.failure();
}
