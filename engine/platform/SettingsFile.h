#pragma once
// Where the settings file lives: `<config folder>/settings.ini` (platform::ConfigDir). Earlier versions
// kept it in the data folder; such a file is moved over once.
#include <string>

namespace fg {

// The settings file to read. When `<configDir>/settings.ini` is missing and `<oldDir>/settings.ini`
// exists, the old file is copied to the new place (the old one stays, untouched) with one line saying
// where settings now belong, and the copy is read. If it cannot be copied, the old file is read, with
// the same line, until it can.
std::string LocateSettingsFile(const std::string& configDir, const std::string& oldDir);

}  // namespace fg
