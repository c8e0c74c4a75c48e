/*
 * Each call checks the name, makes the folder and opens the file anew, so no handle is kept
 * between calls.
 */
#include "engine/storage/DataFile.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"

namespace fg {

bool AppendDataLine(const std::string& dir, const std::string& fileName, const std::string& line) {
    // An embedded zero byte would cut the name short at the system call.
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName.find('\0') != std::string::npos) {
        log::Error("data file: '{}' is not a plain file name", fileName);
        return false;
    }
    std::error_code ec;
    // `ec` goes unchecked because a missing folder makes the open below fail.
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path path = std::filesystem::path(dir) / fileName;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out << line << '\n';
    if (!out) {
        log::Error("data file: cannot append to {}", path.string());
        return false;
    }
    return true;
}

}  // namespace fg
