#include "engine/platform/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/FromChars.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

using T = SettingType;

constexpr SettingInfo kTable[] = {
    {"language", T::String, "EN", "Language of the game's texts for the whole run: EN or CN.", "EN|CN"},
    {"window_width", T::Int, "1280", "Window width in pixels."},
    {"window_height", T::Int, "720", "Window height in pixels."},
    {"fullscreen", T::Bool, "false",
     "Start in a fullscreen window (F11 or Alt+Enter toggles it; the last window is remembered)."},
    {"target_fps", T::Int, "60", "Frames per second the loop aims for."},
    {"data_dir", T::String, "",
     "Folder of the save, the log and the window state; empty: the save in $XDG_DATA_HOME/ferngrit "
     "(~/.local/share/ferngrit), the log and window state in $XDG_STATE_HOME/ferngrit "
     "(~/.local/state/ferngrit)."},
    {"asset_dir", T::String, "",
     "Folder the game reads its assets from, tried first (it holds asset-index.txt, as the build writes "
     "it); empty: next to the program, then the installed share folder."},
    {"font_path", T::String, "",
     "Font for English and Chinese when the bundled one cannot be used: a TTF/TTC file; empty: found "
     "through fontconfig."},
    {"policy_url", T::String, "",
     "Base URL (https) of the remote ad-policy server; empty: no request is made."},
    {"policy_connect_timeout", T::Float, "2", "Seconds the policy request may take to connect."},
    {"policy_total_timeout", T::Float, "4", "Seconds the whole policy request may take."},
    {"max_sdk_key", T::String, "", "Key of the ad SDK (86 letters and digits); empty: none.", "", true},
    {"rewarded_ad_unit", T::String, "",
     "Rewarded ad-unit identifier (16 lower-case hex digits); empty: none."},
    {"interstitial_ad_unit", T::String, "",
     "Interstitial ad-unit identifier (16 lower-case hex digits); empty: none."},
    {"ad_load_delay", T::Float, "0.5", "Seconds an ad takes to load."},
    {"ad_fill_rate", T::Float, "1.0", "Share of ad loads that succeed, from 0 to 1."},
    {"ad_rewarded_seconds", T::Float, "5", "Length of a rewarded ad in seconds."},
    {"ad_interstitial_close_seconds", T::Float, "2", "Seconds an interstitial ad shows before it can be closed."},
    {"cipher_key", T::String, "", "Key of the ownership text: 32 ASCII digits (AES-256); empty: none.", "",
     true},
    {"ownership_ciphertext", T::String, "", "The ownership text enciphered, as Base64 (88 characters).", "",
     true},
    {"developer_keys", T::Bool, "false",
     "Keyboard developer keys: P saves the player record, C wins the level."},
    {"log_ga_event", T::Bool, "false", "Log every analytics event."},
    {"gravity_3d", T::Float, "-9.81",
     "Vertical gravity of the 3D-physics setting that the jump speed reads."},
    {"physics_step", T::Float, "0.02", "Length of one fixed physics step in seconds."},
    {"max_steps_per_frame", T::Int, "5", "Most fixed physics steps run in one frame when catching up."},
    {"guide", T::Bool, "true", "Guide a player through a first level 1 (until finished or skipped)."},
    {"audio_driver", T::String, "",
     "SDL audio driver; empty: SDL's choice in a window, dummy when headless; none: no sound device."},
    {"master_volume", T::Float, "1", "Loudness of all sound, 0 to 1, until the player sets it."},
    {"effects_volume", T::Float, "0.8", "Loudness of sound effects, 0 to 1, until the player sets it."},
    {"music_volume", T::Float, "0.5", "Loudness of the music, 0 to 1, until the player sets it."},
    {"mute", T::Bool, "false", "Start with all sound off, until the player sets it."},
    {"max_dropped_items", T::Int, "0",
     "Most dropped items lying in the world; a new one recycles the oldest. 0: the item pool's maxCount."},
};

// Sensible bounds of numeric settings (both included): a value outside is reported and the default used.
struct SettingRange {
    std::string_view name;
    double min, max;
};
constexpr SettingRange kRanges[] = {
    {"window_width", 320, 16384},
    {"window_height", 240, 16384},
    {"target_fps", 0, 1000},  // 0: unpaced
    {"policy_connect_timeout", 0.1, 60},
    {"policy_total_timeout", 0.1, 600},
    {"ad_load_delay", 0, 60},
    {"ad_fill_rate", 0, 1},
    {"ad_rewarded_seconds", 0, 600},
    {"ad_interstitial_close_seconds", 0, 600},
    {"gravity_3d", -1000, -0.01},
    {"physics_step", 0.001, 0.1},
    {"max_steps_per_frame", 1, 100},
};

const SettingRange* RangeOf(std::string_view name) {
    for (const SettingRange& r : kRanges)
        if (r.name == name) return &r;
    return nullptr;
}

std::string Shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    Number value{};
    auto [end, ec] = fg::FromChars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    for (std::string_view yes : {"true", "yes", "on", "1"})
        if (EqualsIgnoringCase(text, yes)) return true;
    for (std::string_view no : {"false", "no", "off", "0"})
        if (EqualsIgnoringCase(text, no)) return false;
    return std::nullopt;
}

// The choice `text` names, or nothing.
std::optional<std::string_view> MatchChoice(std::string_view choices, std::string_view text) {
    text = Trim(text);
    while (!choices.empty()) {
        size_t bar = choices.find('|');
        std::string_view choice = choices.substr(0, bar);
        if (EqualsIgnoringCase(choice, text)) return choice;
        if (bar == std::string_view::npos) break;
        choices.remove_prefix(bar + 1);
    }
    return std::nullopt;
}

const char* TypeName(SettingType type) {
    switch (type) {
        case T::String:
            return "text";
        case T::Int:
            return "a whole number";
        case T::Float:
            return "a number";
        case T::Bool:
            return "true or false";
    }
    return "?";
}

}  // namespace

std::span<const SettingInfo> Settings::Table() {
    return kTable;
}

const SettingInfo* Settings::Find(std::string_view name) {
    for (const SettingInfo& info : kTable)
        if (info.name == name) return &info;
    return nullptr;
}

std::optional<std::pair<double, double>> Settings::Range(std::string_view name) {
    if (const SettingRange* r = RangeOf(name)) return std::make_pair(r->min, r->max);
    return std::nullopt;
}

std::string Settings::EnvName(std::string_view name) {
    std::string env = "FERNGRIT_";
    for (char c : name) env.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return env;
}

Settings Settings::Load(const std::string& path) {
    Settings settings;
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) settings.ReadFile(path);
    settings.ReadEnvironment();
    return settings;
}

bool Settings::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Error("settings: cannot read {}", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ReadText(text.str(), path);
    return true;
}

void Settings::ReadText(std::string_view text, std::string_view source) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            log::Error("settings: {}:{}: expected 'name = value', line ignored", source, lineNumber);
            continue;
        }
        std::string_view name = Trim(line.substr(0, eq));
        if (!Find(name)) {
            log::Error("settings: {}:{}: unknown setting '{}' ignored", source, lineNumber, name);
            continue;
        }
        layers_[kFile].insert_or_assign(std::string(name), std::string(Trim(line.substr(eq + 1))));
    }
}

void Settings::ReadEnvironment() {
    for (const SettingInfo& info : kTable)
        if (const char* value = std::getenv(EnvName(info.name).c_str()))
            layers_[kEnvironment].insert_or_assign(std::string(info.name), value);
}

bool Settings::Set(std::string_view name, std::string_view value) {
    if (!Find(name)) {
        log::Error("settings: unknown setting '{}' ignored", name);
        return false;
    }
    layers_[kCommandLine].insert_or_assign(std::string(name), std::string(value));
    return true;
}

std::string_view Settings::Text(const SettingInfo& info) const {
    for (int layer = kLayerCount - 1; layer >= 0; --layer) {
        auto it = layers_[layer].find(info.name);
        if (it != layers_[layer].end()) return it->second;
    }
    return info.defaultValue;
}

void Settings::ReportOnce(const std::string& key, const std::string& line) const {
    if (reported_.insert(key).second) log::Error("{}", line);
}

void Settings::ReportBad(const SettingInfo& info, std::string_view text) const {
    std::string shown = info.secret ? std::string("(hidden)") : "'" + std::string(text) + "'";
    std::string expected = info.choices.empty() ? TypeName(info.type) : "one of " + std::string(info.choices);
    ReportOnce(std::string(info.name) + "=" + std::string(text),
               "settings: " + std::string(info.name) + " = " + shown + " is not " + expected +
                   "; using the default " + std::string(info.defaultValue));
}

bool Settings::InRange(const SettingInfo& info, double value, std::string_view text) const {
    const SettingRange* range = RangeOf(info.name);
    // Compared as floats, so a bound written in the file (0.1) is inside.
    const float v = static_cast<float>(value);
    if (range == nullptr || (v >= static_cast<float>(range->min) && v <= static_cast<float>(range->max)))
        return true;
    ReportOnce(std::string(info.name) + "=" + std::string(text),
               "settings: " + std::string(info.name) + " = " + std::string(text) + " is outside " +
                   Shown(range->min) + " to " + Shown(range->max) + "; using the default " +
                   std::string(info.defaultValue));
    return false;
}

const SettingInfo* Settings::Lookup(std::string_view name, SettingType type) const {
    const SettingInfo* info = Find(name);
    if (!info) {
        ReportOnce("?" + std::string(name), "settings: no setting named '" + std::string(name) + "'");
        return nullptr;
    }
    const bool fits = type == SettingType::String || info->type == type ||
                      (type == SettingType::Float && info->type == SettingType::Int);
    if (!fits) {
        ReportOnce("!" + std::string(name), "settings: " + std::string(name) + " holds " +
                                                TypeName(info->type) + ", not " + TypeName(type));
        return nullptr;
    }
    return info;
}

std::string Settings::GetString(std::string_view name) const {
    const SettingInfo* info = Lookup(name, SettingType::String);
    if (!info) return {};
    std::string_view text = Text(*info);
    if (info->choices.empty()) return std::string(text);
    if (auto choice = MatchChoice(info->choices, text)) return std::string(*choice);
    ReportBad(*info, text);
    return std::string(info->defaultValue);
}

int Settings::GetInt(std::string_view name) const {
    const SettingInfo* info = Lookup(name, SettingType::Int);
    if (!info) return 0;
    std::string_view text = Text(*info);
    if (auto value = ParseNumber<int>(text); value && InRange(*info, *value, text)) return *value;
    if (!ParseNumber<int>(text)) ReportBad(*info, text);
    return ParseNumber<int>(info->defaultValue).value_or(0);
}

float Settings::GetFloat(std::string_view name) const {
    const SettingInfo* info = Lookup(name, SettingType::Float);
    if (!info) return 0.0f;
    std::string_view text = Text(*info);
    if (auto value = ParseNumber<float>(text); value && InRange(*info, *value, text)) return *value;
    if (!ParseNumber<float>(text)) ReportBad(*info, text);
    return ParseNumber<float>(info->defaultValue).value_or(0.0f);
}

bool Settings::GetBool(std::string_view name) const {
    const SettingInfo* info = Lookup(name, SettingType::Bool);
    if (!info) return false;
    std::string_view text = Text(*info);
    if (auto value = ParseBool(text)) return *value;
    ReportBad(*info, text);
    return ParseBool(info->defaultValue).value_or(false);
}

bool Settings::Overridden(std::string_view name) const {
    return layers_[kCommandLine].contains(name) || layers_[kEnvironment].contains(name);
}

}  // namespace fg
