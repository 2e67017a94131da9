// libFuzzer target: the hand-over block as the running program reads it from
// shared memory. Any block reads without looking past its size, and the list
// read, written again and read back, is the same list.

// own
#include "app/handover.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the block's size, so that a read past it is caught.
    const std::vector<unsigned char> block(data, data + size);
    const handover::HandOverList list = handover::parse(block.data(), block.size());
    for (const std::string& name : list.names) {
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(name.find('\0') == std::string::npos);
    }
    const std::string encoded = handover::encode(list);
    const handover::HandOverList again =
        handover::parse(reinterpret_cast<const unsigned char*>(encoded.data()), encoded.size());
    FUZZ_CHECK(again.compare == list.compare);
    FUZZ_CHECK(again.names == list.names);
    return 0;
}
