#pragma once
// Whether a subcommand's output would land on one of its inputs. Writing an
// output renames a new file over its name (or writes a device in place), so
// an output that is an input destroys what is being read: such an output is
// refused before anything is read or written. Links and second names count
// as the same file (same device and inode).

// standard
#include <string>

namespace cli {

// True when output names the same file as input, links followed. False when
// either does not exist yet or cannot be looked at (the command reports that
// in its own words).
bool isSameFile(const std::string& input, const std::string& output);

// Reports on stderr that output is input and returns ExitUsage.
int refuseOutputOnInput(const std::string& input, const std::string& output);

}  // namespace cli
