#pragma once
// Seeds of the randomized tests: DRAVIK_TEST_SEED replays a run, otherwise a
// fresh seed is drawn. Tests show the seed with SCOPED_TRACE.

// standard
#include <cstdint>
#include <cstdlib>
#include <random>

inline uint32_t testSeed() {
    if (const char* text = std::getenv("DRAVIK_TEST_SEED")) return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}
