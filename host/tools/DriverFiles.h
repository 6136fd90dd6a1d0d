#pragma once

#include <string>

#include "DriverOptions.h"

namespace driver {

// Empty, or why the command may not run: an output that is the same file
// as another output, or as an input (through links, hard links or any
// spelling of the path).
std::string SameFileMistake(const DriverOptions& options, const std::string& preferencesPath);

}  // namespace driver
