#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif
#if defined(__ANDROID__)
#include <spdlog/sinks/android_sink.h>
#else
#include <spdlog/sinks/stdout_sinks.h>
#endif

namespace fg::platform {
namespace {

#if defined(__EMSCRIPTEN__)
// Under node (tests, measuring runs on the real file system) the program is the script node runs: its
// folder, as a desktop program's own. In a page there is none (the data package sits at /).
// clang-format off
EM_JS(int, fg_node_program_dir, (char* buffer, int size), {
    if (typeof process === 'undefined' || !process.argv || process.argv.length < 2) return 0;
    var path = require('path');
    var dir = path.dirname(path.resolve(process.argv[1])) + '/';
    if (lengthBytesUTF8(dir) + 1 > size) return 0;
    stringToUTF8(dir, buffer, size);
    return 1;
});
// SDL reads the languages from the browser's navigator, which node has not.
EM_JS(int, fg_has_navigator, (), {
    return typeof navigator !== 'undefined' && !!navigator.languages ? 1 : 0;
});
// clang-format on
#endif

#if defined(__ANDROID__)

// SDL gives a path that ends in a separator; the trailing slashes are cut so that data folders
// have the same form in both builds, and a lone "/" is kept.
std::string PrefDir() {
    char* path = SDL_GetPrefPath("ferngrit", "ferngrit");
    if (path == nullptr) return "./ferngrit-data";
    std::string dir(path);
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

#else

// `$<variable>/ferngrit` when the variable holds an absolute path, else `$HOME/<homeRelative>/ferngrit`.
std::string XdgDir(const char* variable, const char* homeRelative) {
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / "ferngrit").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != 0)
        return (std::filesystem::path(home) / homeRelative / "ferngrit").string();
    return "./ferngrit-data";
}

#endif

}  // namespace

#if defined(__ANDROID__)

std::string DataDir() {
    return PrefDir();
}
std::string ConfigDir() {
    return PrefDir();
}
std::string StateDir() {
    return PrefDir();
}
std::string ProgramDir() {
    return {};
}
std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    return std::make_shared<spdlog::sinks::android_sink_mt>("ferngrit");
}

#else

std::string DataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}
std::string ConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}
std::string StateDir() {
    return XdgDir("XDG_STATE_HOME", ".local/state");
}
std::string ProgramDir() {
#if defined(__EMSCRIPTEN__)
    char nodeDir[4096];
    if (fg_node_program_dir(nodeDir, sizeof nodeDir)) return nodeDir;
#endif
    char* path = SDL_GetBasePath();
    if (path == nullptr) return {};
    std::string dir(path);
    SDL_free(path);
    return dir;
}
std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    return std::make_shared<spdlog::sinks::stderr_sink_mt>();
}

#endif

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
#if defined(__EMSCRIPTEN__)
    if (!fg_has_navigator()) return out;
#endif
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (list == nullptr) return out;
    for (const SDL_Locale* l = list; l->language != nullptr; ++l)
        out.push_back(l->country != nullptr ? std::string(l->language) + "_" + l->country : l->language);
    SDL_free(list);
    return out;
}

}  // namespace fg::platform
