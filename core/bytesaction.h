#pragma once
// BytesAction: an EditAction that brings new bytes, either as an owned copy
// in memory, through an owned duplicate of a file handle (read from file
// offset 0), or as count copies of one byte (an inserted block, which must
// not cost its length in memory). Makes the pieces that show them.

// own
#include "core/editaction.h"
#include "platform/file.h"

// standard
#include <memory>
#include <optional>
#include <vector>

class Piece;

// count copies of value.
struct FillBytes {
    uint8_t value = 0;
    int64_t count = 0;
};

class BytesAction : public EditAction {
public:
    BytesAction(HexEditModel& window, EditKind kind, int64_t offset, std::vector<uint8_t> data,
                int64_t replacedLength);
    // The new bytes are the first length bytes of the file behind handle.
    BytesAction(HexEditModel& window, EditKind kind, int64_t offset, platform::FileHandle handle, int64_t length,
                int64_t replacedLength);
    BytesAction(HexEditModel& window, EditKind kind, int64_t offset, FillBytes fill, int64_t replacedLength);

protected:
    // A piece over count of the record's bytes from position from.
    std::unique_ptr<Piece> makePiece(int64_t from, int64_t count) const;
    // A list of one piece.
    static PieceChain::PieceList pieceList(std::unique_ptr<Piece> piece);
    // Copies count of the record's bytes from position from.
    bool copyBytes(int64_t from, int64_t count, uint8_t* out) const;
    // Writes count of the record's bytes from position from at target offset at.
    bool writeBytes(DataSource& target, int64_t from, int64_t count, int64_t at) const;

    std::vector<uint8_t> m_data;
    std::unique_ptr<platform::FileHandle> m_handle;
    std::optional<uint8_t> m_fill;  // set: the bytes are m_length copies of it
};
