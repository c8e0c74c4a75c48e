#pragma once
// Small files of the data directory that grow by lines (event logs).
#include <string>

namespace fg {

// Appends `line` and a newline to `dir/fileName`. The name must be a plain file name (no folders, no "..");
// anything else, or a write that fails, logs one error line and returns false.
bool AppendDataLine(const std::string& dir, const std::string& fileName, const std::string& line);

}  // namespace fg
