// HexEditModel: making records, undo and redo.

// own
#include "core/changewatch.h"
#include "core/appendaction.h"
#include "core/deleteaction.h"
#include "core/hexeditmodel.h"
#include "core/insertaction.h"
#include "core/overwriteaction.h"
#include "resources/messageids.h"
#include "settings/showmessage.h"

// standard
#include <algorithm>

namespace {

// How many records are applied. They come first: a binary search keeps a
// step at the top of a history of a million records as cheap as in a short one.
size_t appliedRecords(const std::vector<std::unique_ptr<EditAction>>& records)
{
    const auto firstUndone = std::partition_point(records.begin(), records.end(),
                                                  [](const auto& action) { return action->applied(); });
    return static_cast<size_t>(firstUndone - records.begin());
}

}  // namespace

void HexEditModel::addAction(EditKind kind, int64_t offset, std::vector<uint8_t> data, int64_t replacedLength)
{
    if (kind == EditKind::Insert && offset == m_size)
        kind = EditKind::Append;
    std::unique_ptr<EditAction> action;
    switch (kind) {
    case EditKind::Append:
        action = std::make_unique<AppendAction>(*this, kind, offset, std::move(data), 0);
        break;
    case EditKind::Insert:
        action = std::make_unique<InsertAction>(*this, kind, offset, std::move(data), 0);
        break;
    case EditKind::Overwrite:
        action = std::make_unique<OverwriteAction>(*this, kind, offset, std::move(data), replacedLength);
        break;
    default:
        return;
    }
    addAction(std::move(action));
}

void HexEditModel::addDelete(int64_t offset, int64_t count)
{
    if (count <= 0 || offset < 0 || offset + count > m_size)
        return;
    addAction(std::make_unique<DeleteAction>(*this, offset, count));
}

void HexEditModel::addAction(std::unique_ptr<EditAction> action)
{
    checkThread("addAction");
    // Every change of the bytes comes here, whichever command made it.
    if (m_readOnly) {
        ShowMessage(msg::CompareModeReadOnly, MessageWarning);
        return;
    }
    // A new record ends the redo history.
    size_t keep = m_undoList.size();
    while (keep > 0 && !m_undoList[keep - 1]->applied())
        --keep;
    m_undoList.resize(keep);
    action->redo();
    m_undoList.push_back(std::move(action));
    markModified();
    if (m_listener != nullptr)
        m_listener->statusChanged();
}

bool HexEditModel::undoLast()
{
    commitPending();
    m_lowNibble = false;
    const size_t index = appliedRecords(m_undoList);
    if (index == 0)
        return false;
    m_undoList[index - 1]->undo();
    if (m_listener != nullptr)
        m_listener->statusChanged();
    if (index == 1)
        markClean();
    return true;
}

bool HexEditModel::redoNext()
{
    commitPending();
    m_lowNibble = false;
    const size_t index = appliedRecords(m_undoList);
    if (index == m_undoList.size())
        return false;
    m_undoList[index]->redo();
    if (m_listener != nullptr)
        m_listener->statusChanged();
    markModified();
    return true;
}



bool HexEditModel::canUndo() const { return !m_undoList.empty() && m_undoList.front()->applied(); }

bool HexEditModel::canRedo() const { return !m_undoList.empty() && !m_undoList.back()->applied(); }

void HexEditModel::clearUndo()
{
    changewatch::beforeChange(*this);
    // Pieces may point into the records' bytes: the chain is rebuilt over
    // the source alone first.
    m_chain.clear();
    m_undoList.clear();
    m_size = m_baseSize;
    makeBasePiece();
    m_cache.stale = true;
}
