#pragma once
// The calculator command: the first desktop calculator found on the search
// path, started on its own with no arguments. UI thread (it may show a
// message).

// own
#include "desktop/toolenvironment.h"

// standard
#include <string>
#include <vector>

namespace desktop {

// The calculators looked for, in order of preference.
const std::vector<std::string>& calculatorNames();

// The absolute path of the first calculator on searchPath, "" when none.
std::string findCalculator(const std::string& searchPath);

// Starts it and returns without waiting. When none is found (a warning naming
// the programs looked for) or it cannot be started (an error with the
// reason), tells the user through ShowMessage and returns false.
bool startCalculator(const ToolEnvironment& session);

}  // namespace desktop
