#pragma once
// What differs between the systems the game runs on: where its folders are and where log lines go.
// Everything else in the platform layer is the same code on Linux and Android.
//
//                Linux (XDG)                                     Android
//   data         $XDG_DATA_HOME/ferngrit, ~/.local/share/...     SDL_GetPrefPath (the app's internal storage)
//   config       $XDG_CONFIG_HOME/ferngrit, ~/.config/...        the same folder as data
//   state (log)  $XDG_STATE_HOME/ferngrit, ~/.local/state/...    the same folder as data
//   console      stderr                                          logcat (tag "ferngrit")
//   program      SDL_GetBasePath                                 none: assets are read from the APK
//
// On Linux an XDG variable counts only when it holds an absolute path; without HOME each folder is
// ./ferngrit-data.
#include <memory>
#include <string>
#include <vector>

namespace spdlog::sinks {
class sink;
}

namespace fg::platform {

std::string DataDir();
std::string ConfigDir();
std::string StateDir();

// The folder of the running program, ending in '/', or empty when the system has none to give.
std::string ProgramDir();

// The user's preferred languages, most preferred first, as SDL reports them ("zh_CN", "en", ...): the
// system's language list on phones and desktops (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on Linux), the
// browser's navigator.languages on the web. Empty when the system says nothing.
std::vector<std::string> PreferredLocales();

// Where console log lines go.
std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink();

}  // namespace fg::platform
