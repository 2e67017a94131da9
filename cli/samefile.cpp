// own
#include "cli/samefile.h"
#include "cli/command.h"
#include "cli/options.h"
#include "platform/file.h"
#include "platform/filesystem.h"

namespace cli {

bool isSameFile(const std::string& input, const std::string& output)
{
    platform::FileStatus in;
    platform::FileStatus out;
    // A failed look at either file gives false. The input is looked at first, and when that fails
    // the output is not looked at at all.
    return platform::fileStatus(input, in) && platform::fileStatus(output, out) && in.sameFile(out);
}

int refuseOutputOnInput(const std::string& input, const std::string& output)
{
    // usageError's return value is passed back as the exit code.
    return usageError("the output " + output + " is the input " + input
                      + " (the same file); nothing was written");
}

}  // namespace cli
