#pragma once
// The shortest edit script of two byte strings: Myers' O(ND) difference
// algorithm in its linear-space form (the middle snake found from both ends,
// then each half solved the same way), with the common head and tail of
// every part taken off first. A work bound keeps unrelated strings from
// costing O(N * M): when the search needs more steps than allowed it gives
// up and the caller compares the strings another way.
//
// Any thread. Memory O(N + M) for the diagonals.

// standard
#include <cstdint>
#include <vector>

namespace detail {

enum class EditOp : uint8_t { Equal, Delete, Insert };

// A run of one operation: Delete takes length bytes of a, Insert of b,
// Equal of both. Runs come in order; neighbours may share their operation.
struct EditRun {
    EditOp op;
    int64_t length;
};

// Appends the script turning a into b to runs; false (runs then meaningless)
// when it would take more than maxSteps steps of the search.
bool byteEditScript(const uint8_t* a, int64_t n, const uint8_t* b, int64_t m, int64_t maxSteps,
                    std::vector<EditRun>& runs);

}  // namespace detail
