#pragma once
// The copy request the disk tests make between two image files.

// own
#include "disk/copysectors.h"

// standard
#include <cstdint>
#include <string>

namespace disktest {

// count sectors from sector start of source to sector to of destination,
// both named by their paths, as chosen in the dialog and not yet checked.
inline CopySectorsRequest copyRequest(const std::string& source, const std::string& destination, int64_t start,
                                      int64_t count, int64_t to)
{
    CopySectorsRequest request;
    request.source = DiskTarget{source, "", 0};
    request.destination = DiskTarget{destination, "", 0};
    request.start = start;
    request.count = count;
    request.destinationStart = to;
    return request;
}

}  // namespace disktest
