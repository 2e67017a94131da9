#pragma once
// PieceWriter: writes a document's pieces, in order, to the end of a
// ReplacementFile (saving through a new file, saving a selection).
//
// Long stretches of a file's unchanged bytes are copied file to file inside
// the kernel. Everything else is gathered into writes of 1 MiB, and short
// stretches of a file that follow each other forward are served from a
// 1 MiB read window on it, so a document of a million small pieces (after a
// replace all) costs a few hundred calls to the system instead of two
// million. Pieces in any other order are read one by one, as they come.
//
// A piece reading a file checks that it got every byte: the file may have
// been cut short by another program meanwhile, and the piece's own getData
// would then hand out zeros that the save would write as if they were the
// document.
//
// Refers to the file (not owned); one save, one thread. Memory: two 1 MiB
// buffers.

// standard
#include <cstdint>
#include <vector>

namespace platform {
class FileHandle;
}
class Piece;
class ReplacementFile;

class PieceWriter {
public:
    enum class Result { Done, ReadFailed, WriteFailed };

    explicit PieceWriter(ReplacementFile& file);
    // Appends count bytes of piece from offset on (inside the piece).
    Result write(Piece& piece, int64_t offset, int64_t count);
    // Writes what is still gathered; call once after the last piece.
    Result finish();

private:
    // Appends a block of at most the gathering size.
    Result gather(Piece& piece, int64_t offset, int64_t count);
    // Makes room for count bytes in the gathering buffer; returns where they go.
    uint8_t* reserve(int64_t count, Result& result);
    // count bytes of handle's file at offset, through the read window; null
    // when the file does not have them all.
    const uint8_t* fileBytes(platform::FileHandle& handle, int64_t offset, int64_t count);
    // The kind of failure of a kernel copy that failed with error.
    static Result copyFailure(int error);

    ReplacementFile& m_file;
    bool m_kernelCopy = true;
    std::vector<uint8_t> m_gathered;
    int64_t m_gatheredLength = 0;
    std::vector<uint8_t> m_window;
    platform::FileHandle* m_windowHandle = nullptr;
    int64_t m_windowStart = 0;
    int64_t m_windowLength = 0;
    int64_t m_lastEnd = -1;  // end of the last read through the window
};
