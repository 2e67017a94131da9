// own
#include "search/byteeditscript.h"

// standard
#include <algorithm>
#include <cstring>

namespace detail {

namespace {

constexpr int64_t kMaxDistance = 100000;
// Bytes compared along diagonals per step allowed.
constexpr int64_t kSnakeFactor = 200;

// The equal bytes a and b begin with (at most the shorter length), eight
// at a time while they last.
int64_t forwardSnake(const uint8_t* a, int64_t n, const uint8_t* b, int64_t m)
{
    const int64_t limit = std::min(n, m);
    int64_t i = 0;
    for (; i + 8 <= limit; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    while (i < limit && a[i] == b[i])
        ++i;
    return i;
}

// The equal bytes that end just before aEnd and bEnd (n and m available).
int64_t backwardSnake(const uint8_t* aEnd, int64_t n, const uint8_t* bEnd, int64_t m)
{
    const int64_t limit = std::min(n, m);
    int64_t i = 0;
    for (; i + 8 <= limit; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, aEnd - i - 8, 8);
        std::memcpy(&y, bEnd - i - 8, 8);
        if (x != y)
            break;
    }
    while (i < limit && aEnd[-i - 1] == bEnd[-i - 1])
        ++i;
    return i;
}

class Differ {
public:
    Differ(int64_t maxSteps, std::vector<EditRun>& runs)
        : m_budget(maxSteps), m_snakeBudget(maxSteps * kSnakeFactor), m_runs(runs)
    {
    }

    bool diff(const uint8_t* a, int64_t n, const uint8_t* b, int64_t m)
    {
        // The common head and tail are equal runs without any search.
        int64_t head = 0;
        while (head < n && head < m && a[head] == b[head])
            ++head;
        int64_t tail = 0;
        while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail])
            ++tail;
        emit(EditOp::Equal, head);
        if (!middle(a + head, n - head - tail, b + head, m - head - tail))
            return false;
        emit(EditOp::Equal, tail);
        return true;
    }

private:
    void emit(EditOp op, int64_t length)
    {
        if (length <= 0)
            return;
        if (!m_runs.empty() && m_runs.back().op == op)
            m_runs.back().length += length;
        else
            m_runs.push_back({op, length});
    }

    bool middle(const uint8_t* a, int64_t n, const uint8_t* b, int64_t m)
    {
        if (n == 0 || m == 0) {
            emit(EditOp::Delete, n);
            emit(EditOp::Insert, m);
            return true;
        }
        int64_t x = 0, y = 0;
        bool common = false;
        if (!bisect(a, n, b, m, x, y, common))
            return false;
        if (!common) {
            emit(EditOp::Delete, n);
            emit(EditOp::Insert, m);
            return true;
        }
        return diff(a, x, b, y) && diff(a + x, n - x, b + y, m - y);
    }

    // Finds the middle snake: the furthest-reaching paths from the start
    // (forward, on diagonals k = x - y) and from the end (backward, the
    // distances counted from the end) meet; (x, y) is where the forward one
    // reaches. common is false when the strings share no byte in order that
    // the search could use (the script is delete all, insert all).
    bool bisect(const uint8_t* a, int64_t n, const uint8_t* b, int64_t m, int64_t& outX, int64_t& outY, bool& common)
    {
        // The diagonals' arrays are as wide as the search may go: a script
        // of more than kMaxDistance steps is not looked for.
        const int64_t fullD = (n + m + 1) / 2;
        const int64_t maxD = std::min(fullD, kMaxDistance);
        const int64_t offset = maxD;
        const int64_t width = 2 * maxD + 2;
        // The arrays keep their size from call to call; only the diagonals
        // a step can reach are set before it, so a small part of a large
        // stretch costs no clearing of the whole width.
        if (m_forward.size() < size_t(width)) {
            m_forward.resize(static_cast<size_t>(width));
            m_backward.resize(static_cast<size_t>(width));
        }
        int64_t* v1 = m_forward.data();
        int64_t* v2 = m_backward.data();
        v1[offset - 1] = v2[offset - 1] = -1;
        v1[offset + 1] = v2[offset + 1] = 0;
        const int64_t delta = n - m;
        // With an odd delta the forward path is the one to meet the other.
        const bool front = (delta % 2) != 0;
        int64_t k1start = 0, k1end = 0, k2start = 0, k2end = 0;
        for (int64_t d = 0; d < maxD; ++d) {
            m_budget -= 2 * d + 1;
            if (m_budget < 0 || m_snakeBudget < 0)
                return false;
            if (d > 0 && offset + d + 1 < width) {
                v1[offset - d - 1] = v1[offset + d + 1] = -1;
                v2[offset - d - 1] = v2[offset + d + 1] = -1;
            }
            for (int64_t k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
                const int64_t k1offset = offset + k1;
                int64_t x1 = (k1 == -d || (k1 != d && v1[k1offset - 1] < v1[k1offset + 1])) ? v1[k1offset + 1]
                                                                                           : v1[k1offset - 1] + 1;
                int64_t y1 = x1 - k1;
                const int64_t from1 = x1;
                const int64_t ahead = forwardSnake(a + x1, n - x1, b + y1, m - y1);
                x1 += ahead;
                y1 += ahead;
                m_snakeBudget -= x1 - from1;
                v1[k1offset] = x1;
                if (x1 > n) {
                    k1end += 2;  // ran off the right edge
                } else if (y1 > m) {
                    k1start += 2;  // ran off the bottom edge
                } else if (front) {
                    // The backward paths have reached diagonals -d..d so far.
                    const int64_t k2 = delta - k1;
                    const int64_t k2offset = offset + k2;
                    if (k2 >= -d && k2 <= d && v2[k2offset] != -1 && x1 >= n - v2[k2offset]) {
                        outX = x1;
                        outY = y1;
                        common = true;
                        return true;
                    }
                }
            }
            for (int64_t k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
                const int64_t k2offset = offset + k2;
                int64_t x2 = (k2 == -d || (k2 != d && v2[k2offset - 1] < v2[k2offset + 1])) ? v2[k2offset + 1]
                                                                                           : v2[k2offset - 1] + 1;
                int64_t y2 = x2 - k2;
                const int64_t from2 = x2;
                const int64_t back = backwardSnake(a + n - x2, n - x2, b + m - y2, m - y2);
                x2 += back;
                y2 += back;
                m_snakeBudget -= x2 - from2;
                v2[k2offset] = x2;
                if (x2 > n) {
                    k2end += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!front) {
                    const int64_t k1 = delta - k2;
                    const int64_t k1offset = offset + k1;
                    if (k1 >= -d - 1 && k1 <= d + 1 && v1[k1offset] != -1) {
                        const int64_t x1 = v1[k1offset];
                        const int64_t y1 = offset + x1 - k1offset;
                        if (x1 >= n - x2) {
                            outX = x1;
                            outY = y1;
                            common = true;
                            return true;
                        }
                    }
                }
            }
        }
        // Searched to the end without the paths meeting: nothing in common
        // to build on. Stopped at the bound instead: the caller gives up.
        common = false;
        return maxD == fullD;
    }

    int64_t m_budget;
    // Bytes compared along the diagonals: long in uniform data (zeros),
    // where every diagonal runs far; bounded apart from the steps.
    int64_t m_snakeBudget;
    std::vector<EditRun>& m_runs;
    std::vector<int64_t> m_forward;
    std::vector<int64_t> m_backward;
};

}  // namespace

bool byteEditScript(const uint8_t* a, int64_t n, const uint8_t* b, int64_t m, int64_t maxSteps,
                    std::vector<EditRun>& runs)
{
    Differ differ(maxSteps, runs);
    return differ.diff(a, n, b, m);
}

}  // namespace detail
