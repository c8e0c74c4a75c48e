/*
 * Keeps every setting in one constexpr table and answers typed reads from it. Readers of files,
 * the environment and the command line store raw text in one map per source, checking that the
 * name exists but not that the value fits. Parsing happens on each read: a getter finds the table
 * row through Lookup, takes the highest stored text through Text, then parses it and checks its
 * choices or range. Text that fails falls back to the table's default, and a set of keys already
 * reported keeps repeated reads from flooding the log. Since each source has its own map, the
 * order in which sources are read does not change which one wins.
 */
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

using G = SettingGroup;

// Builds a numeric row. The default is given as text because it goes through the same parser as a
// user's value, so it must parse as the row's type. It is not checked against min and max.
constexpr SettingInfo Number(std::string_view name, SettingType type, std::string_view value,
                             std::string_view description, double min, double max, G group = G::Developer) {
    // Designated initializers must follow the order in which SettingInfo declares its members;
    // moving a member there means reordering these lists.
    return {.name = name,
            .type = type,
            .defaultValue = value,
            .description = description,
            .group = group,
            .ranged = true,
            .min = min,
            .max = max};
}
// Builds a text row. A row with choices should have one of them as its default, because GetString
// hands the default out without matching it again.
constexpr SettingInfo String(std::string_view name, std::string_view value, std::string_view description,
                             G group = G::Developer, std::string_view choices = {}, bool secret = false) {
    return {.name = name,
            .type = T::String,
            .defaultValue = value,
            .description = description,
            .choices = choices,
            .secret = secret,
            .group = group};
}
// Builds a true/false row; the default must be a word that ParseBool knows, or GetBool ends at
// false.
constexpr SettingInfo Flag(std::string_view name, std::string_view value, std::string_view description,
                           G group = G::Developer) {
    return {.name = name, .type = T::Bool, .defaultValue = value, .description = description, .group = group};
}

// Grouped as settings.ini shows them: what a player sets, the window and the sound, then developer knobs.
constexpr SettingInfo kTable[] = {
    // Player.
    String("language", "EN", "Language of the game's texts for the whole run: EN or CN.", G::Player, "EN|CN"),
    Flag("guide", "true", "Guide a player through a first level 1 (until finished or skipped).", G::Player),
    String("data_dir", "",
           "Folder of the save, the log and the window state; empty: the save in $XDG_DATA_HOME/ferngrit "
           "(~/.local/share/ferngrit), the log and window state in $XDG_STATE_HOME/ferngrit "
           "(~/.local/state/ferngrit).",
           G::Player),
    // Display and sound. A window of 7680 x 4320 pixels already takes 130 MB a frame buffer.
    Number("window_width", T::Int, "1280", "Window width in pixels.", 320, 7680, G::DisplayAndSound),
    Number("window_height", T::Int, "720", "Window height in pixels.", 240, 4320, G::DisplayAndSound),
    String(
        "safe_area", "",
        "Screen edges that buttons and the HUD keep clear of (a notch, rounded corners), in pixels: "
        "left,top,right,bottom; empty: none (an Android activity sets FERNGRIT_SAFE_AREA from the cutout).",
        G::DisplayAndSound),
    Flag("fullscreen", "false",
         "Start in a fullscreen window (F11 or Alt+Enter toggles it; the last window is remembered).",
         G::DisplayAndSound),
    Number("target_fps", T::Int, "60", "Frames per second the loop aims for; 0: unpaced.", 0, 1000,
           G::DisplayAndSound),
    String("font_path", "",
           "Font for English and Chinese when the bundled one cannot be used: a TTF/TTC file; empty: found "
           "through fontconfig.",
           G::DisplayAndSound),
    String("audio_driver", "",
           "SDL audio driver; empty: SDL's choice in a window, dummy when headless; none: no sound device.",
           G::DisplayAndSound),
    Number("master_volume", T::Float, "1", "Loudness of all sound until the player sets it.", 0, 1,
           G::DisplayAndSound),
    Number("effects_volume", T::Float, "0.8", "Loudness of sound effects until the player sets it.", 0, 1,
           G::DisplayAndSound),
    Number("music_volume", T::Float, "0.5", "Loudness of the music until the player sets it.", 0, 1,
           G::DisplayAndSound),
    Flag("mute", "false", "Start with all sound off, until the player sets it.", G::DisplayAndSound),
    // Developer: assets, adverts and their policy, physics, debugging.
    String(
        "asset_dir", "",
        "Folder the game reads its assets from, tried first (it holds asset-index.txt, as the build writes "
        "it, and the game's core templates); empty: next to the program, then the installed share folder."),
    String("policy_url", "", "Base URL (https) of the remote ad-policy server; empty: no request is made."),
    String("ca_bundle", "",
           "PEM file of the certificate authorities that verify the https policy host; empty: the system's."),
    Number("policy_connect_timeout", T::Float, "2", "Seconds the policy request may take to connect.", 0.1,
           30),
    Number("policy_total_timeout", T::Float, "4",
           "Seconds the whole policy request may take (the loading screen waits for it at most 3 seconds; "
           "a later answer applies when it arrives).",
           0.1, 60),
    String("max_sdk_key", "", "Key of the ad SDK (86 letters and digits); empty: none.", G::Developer, "",
           true),
    String("rewarded_ad_unit", "", "Rewarded ad-unit identifier (16 lower-case hex digits); empty: none."),
    String("interstitial_ad_unit", "",
           "Interstitial ad-unit identifier (16 lower-case hex digits); empty: none."),
    Number("ad_load_delay", T::Float, "0.5", "Seconds an ad takes to load.", 0, 60),
    Number("ad_fill_rate", T::Float, "1.0", "Share of ad loads that succeed.", 0, 1),
    Number("ad_rewarded_seconds", T::Float, "5", "Length of a rewarded ad in seconds.", 0, 120),
    Number("ad_interstitial_close_seconds", T::Float, "2",
           "Seconds an interstitial ad shows before it can be closed.", 0, 60),
    String("cipher_key", "",
           "Key of the ownership text: 32 ASCII digits (AES-256); the game's own is shipped in its assets "
           "(settings-defaults.ini).",
           G::Developer, "", true),
    String(
        "ownership_ciphertext", "",
        "The ownership text enciphered, as Base64 (88 characters); the game's own is shipped in its assets "
        "(settings-defaults.ini).",
        G::Developer, "", true),
    Flag("developer_keys", "false", "Keyboard developer keys: P saves the player record, C wins the level."),
    Flag("log_ga_event", "false", "Log every analytics event."),
    Number("gravity_3d", T::Float, "-9.81",
           "Vertical gravity of the 3D-physics setting that the jump speed reads.", -1000, -0.01),
    Number("physics_step", T::Float, "0.02", "Length of one fixed physics step in seconds.", 0.001, 0.1),
    Number("max_steps_per_frame", T::Int, "5", "Most fixed physics steps run in one frame when catching up.",
           1, 100),
    Number(
        "max_dropped_items", T::Int, "0",
        "Most dropped items lying in the world; a new one recycles the oldest. 0: the item pool's maxCount.",
        0, 10000),
};

// Null means either an unknown name or a row without bounds; callers treat both as "no range".
const SettingInfo* RangeOf(std::string_view name) {
    for (const SettingInfo& r : kTable)
        if (r.name == name && r.ranged) return &r;
    return nullptr;
}

// Stream formatting drops trailing zeros, so 7680.0 is shown as 7680 and 0.1 as 0.1. The same text
// appears in the documented file and in error lines.
std::string Shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The result is a view into the caller's text, so it lives only as long as that text. '\r' is cut
// at the end only, which is what lets files with Windows line ends be read.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Compares byte by byte. The casts matter: std::tolower is undefined for the negative values a
// plain char can hold, as in UTF-8 text.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Parses the whole of `text` or gives nothing; there is no partial result.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // Drops one leading '+', so "+5" is read as "5". In "+-5" the '+' stays, so that text is not
    // quietly turned into -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    Number value{};
    auto [end, ec] = fg::FromChars(text.data(), text.data() + text.size(), value);
    // The parse must reach the end of the text: "60fps" stops at 'f', and "1.5" read as an int
    // stops at '.', so both give nothing. Empty text is refused here as well.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // Keeps infinities and NaN out, whatever spelling produced them, so callers can compute
        // with the result.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Matches whole words only. Empty text and other numbers such as "2" give nothing, which GetBool
// reports as a bad value.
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
    // Walks the '|' list from the left. With "EN|CN" and the text "cn", the first round compares
    // "EN" and cuts it off with its bar, and the second matches "CN".
    while (!choices.empty()) {
        size_t bar = choices.find('|');
        std::string_view choice = choices.substr(0, bar);
        // Returns the table's spelling rather than the user's, so callers can compare the result
        // exactly.
        if (EqualsIgnoringCase(choice, text)) return choice;
        // The last choice has no bar after it; substr has already taken the rest of the list.
        if (bar == std::string_view::npos) break;
        choices.remove_prefix(bar + 1);
    }
    return std::nullopt;
}

// The wording completes the error lines "is not ..." and "holds ...".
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

// Names match exactly, case included. The pointer leads into the static table, so it stays valid
// for the whole run and callers may keep it.
const SettingInfo* Settings::Find(std::string_view name) {
    for (const SettingInfo& info : kTable)
        if (info.name == name) return &info;
    return nullptr;
}

// Turns RangeOf's null into an empty optional, so an unknown name looks the same as a setting
// without bounds.
std::optional<std::pair<double, double>> Settings::Range(std::string_view name) {
    if (const SettingInfo* r = RangeOf(name)) return std::make_pair(r->min, r->max);
    return std::nullopt;
}

// Generated from the table alone, not from any loaded values, so the result is the same on every
// call.
std::string Settings::DocumentedFile() {
    std::string out =
        "# Ferngrit settings: every setting the game reads, with its default, its range and what it does.\n"
        "#\n"
        "# Every line below is commented out, so the defaults hold. To change a setting, remove the '#' in\n"
        "# front of its `name = value` line and edit the value. A number outside its range is reported and\n"
        "# the default used. Each setting can also be given in the environment as FERNGRIT_ followed by its\n"
        "# name in upper case (policy_url: FERNGRIT_POLICY_URL, data_dir: FERNGRIT_DATA_DIR). The command\n"
        "# line wins over the environment, the environment over this file, and this file over the defaults.\n"
        "#\n"
        "# This file belongs in $XDG_CONFIG_HOME/ferngrit/settings.ini (~/.config/ferngrit/settings.ini). A\n"
        "# settings.ini left in the data folder by an earlier version is copied there once, with a line in "
        "the\n"
        "# log; --settings FILE reads another file, and with --data-dir DIR the file is DIR/settings.ini.\n";
    // Indexed by the number of the SettingGroup value: a new or moved group needs its heading at
    // the same position here.
    const char* headings[] = {"Player", "Display and sound",
                              "Developer: assets, adverts, physics, debugging"};
    // Starts empty, which differs from every group, so the first row prints its heading too.
    std::optional<SettingGroup> group;
    for (const SettingInfo& info : kTable) {
        // A heading is written whenever the group changes from one row to the next. Rows of a
        // group must therefore stand together in the table, or its heading appears twice.
        if (group != info.group) {
            group = info.group;
            std::string heading = headings[static_cast<int>(info.group)];
            out += "\n# " + std::string(heading.size(), '=') + "\n# " + heading + "\n# " +
                   std::string(heading.size(), '=') + "\n";
        }
        out += "\n# " + std::string(info.description);
        // For window_width this adds " Range: 320 to 7680." after the description.
        if (info.ranged) out += " Range: " + Shown(info.min) + " to " + Shown(info.max) + ".";
        // Gives "# window_width = 1280". With an empty default the line ends right after '=',
        // without a trailing blank.
        out += "\n# " + std::string(info.name) + " =";
        if (!info.defaultValue.empty()) out += " " + std::string(info.defaultValue);
        out += "\n";
    }
    return out;
}

// The cast to unsigned char is needed for std::toupper, as in EqualsIgnoringCase.
std::string Settings::EnvName(std::string_view name) {
    std::string env = "FERNGRIT_";
    for (char c : name) env.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return env;
}

// Shipped defaults are not read here; the caller adds them with ReadShippedDefaults, before or
// after, since they have their own layer.
Settings Settings::Load(const std::string& path) {
    Settings settings;
    std::error_code ec;
    // Checking first keeps a missing file silent, where ReadFile would log an error. The
    // error_code overload makes a failed check count as missing instead of throwing.
    if (!path.empty() && std::filesystem::exists(path, ec)) settings.ReadFile(path);
    settings.ReadEnvironment();
    return settings;
}

// A file that opens adds to the file layer: names it does not mention keep what an earlier read
// gave them. Bad lines inside it are logged but do not make the result false.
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
    ReadInto(kFile, text, source);
}

void Settings::ReadShippedDefaults(std::string_view text, std::string_view source) {
    ReadInto(kShipped, text, source);
}

// Shared by the settings file and the shipped defaults, which differ only in the layer they fill.
// A bad line is reported and skipped, and reading goes on with the next.
void Settings::ReadInto(Layer layer, std::string_view text, std::string_view source) {
    // Skips a UTF-8 byte-order mark, which some editors put first; otherwise it would become part
    // of the first line's name or hide its '#'.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a newline: then `end` is npos, substr above took everything left,
        // and emptying `text` ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines and comments are skipped, so the number in an error line
        // matches what an editor shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // Splits at the first '=' only, so a value may contain '=' itself, as Base64 padding does.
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
        // Copies both parts, since the views die with the caller's text. When a name occurs twice,
        // the later line wins. `name =` stores an empty value, which still hides the layers below.
        layers_[layer].insert_or_assign(std::string(name), std::string(Trim(line.substr(eq + 1))));
    }
}

// Asks for each known name, so a misspelt FERNGRIT_ variable goes unnoticed rather than reported.
// Values are stored untrimmed; the number, bool and choice parsers trim, but free text is returned
// with its blanks.
void Settings::ReadEnvironment() {
    for (const SettingInfo& info : kTable)
        if (const char* value = std::getenv(EnvName(info.name).c_str()))
            layers_[kEnvironment].insert_or_assign(std::string(info.name), value);
}

// True means only that the name exists. Setting window_width to "abc" succeeds here, and the error
// line comes when GetInt reads it.
bool Settings::Set(std::string_view name, std::string_view value) {
    if (!Find(name)) {
        log::Error("settings: unknown setting '{}' ignored", name);
        return false;
    }
    layers_[kCommandLine].insert_or_assign(std::string(name), std::string(value));
    return true;
}

// The view points into a stored string or the table, so use it before that layer is written again.
std::string_view Settings::Text(const SettingInfo& info) const {
    // Goes from the command line down. With music_volume 0.3 in the file and 0.7 in the
    // environment, the environment is met first and 0.7 is returned. A bad value there does not
    // fall through to the file: the getter goes straight to the table's default.
    for (int layer = kLayerCount - 1; layer >= 0; --layer) {
        auto it = layers_[layer].find(info.name);
        if (it != layers_[layer].end()) return it->second;
    }
    return info.defaultValue;
}

// insert tells whether the key is new, and only then is the line logged. reported_ is mutable
// because the const getters end up here. The line is passed as an argument, so braces in a user's
// value are not taken for format fields.
void Settings::ReportOnce(const std::string& key, const std::string& line) const {
    if (reported_.insert(key).second) log::Error("{}", line);
}

void Settings::ReportBad(const SettingInfo& info, std::string_view text) const {
    // Secret values are masked in the log line; the key below holds the real text, but it stays in
    // memory.
    std::string shown = info.secret ? std::string("(hidden)") : "'" + std::string(text) + "'";
    std::string expected = info.choices.empty() ? TypeName(info.type) : "one of " + std::string(info.choices);
    // The value is part of the key, so the same bad value is reported once while a different one
    // gets a line of its own.
    ReportOnce(std::string(info.name) + "=" + std::string(text),
               "settings: " + std::string(info.name) + " = " + shown + " is not " + expected +
                   "; using the default " + std::string(info.defaultValue));
}

bool Settings::InRange(const SettingInfo& info, double value, std::string_view text) const {
    const SettingInfo* range = RangeOf(info.name);
    // Compared as floats, so a bound written in the file (0.1) is inside.
    const float v = static_cast<float>(value);
    // With physics_step = 0.1, the parsed float widens to about 0.1000000015, which as a double
    // would exceed the maximum 0.1; narrowing the bound to float makes the two equal.
    if (range == nullptr || (v >= static_cast<float>(range->min) && v <= static_cast<float>(range->max)))
        return true;
    // Uses the same key form as ReportBad, so one name and value pair yields one line in total.
    ReportOnce(std::string(info.name) + "=" + std::string(text),
               "settings: " + std::string(info.name) + " = " + std::string(text) + " is outside " +
                   Shown(range->min) + " to " + Shown(range->max) + "; using the default " +
                   std::string(info.defaultValue));
    return false;
}

// Guards against mistakes in the calling code, not in the user's values. On null each getter
// returns an empty or zero value, not a default from the table.
const SettingInfo* Settings::Lookup(std::string_view name, SettingType type) const {
    const SettingInfo* info = Find(name);
    if (!info) {
        ReportOnce("?" + std::string(name), "settings: no setting named '" + std::string(name) + "'");
        return nullptr;
    }
    // Every setting may be read as text, and a whole number as a float. A float setting may not be
    // read as an int, since that would lose its fraction.
    const bool fits = type == SettingType::String || info->type == type ||
                      (type == SettingType::Float && info->type == SettingType::Int);
    if (!fits) {
        // The '!' here and '?' above keep these keys apart from the name=value keys of bad values.
        ReportOnce("!" + std::string(name), "settings: " + std::string(name) + " holds " +
                                                TypeName(info->type) + ", not " + TypeName(type));
        return nullptr;
    }
    return info;
}

// Numeric and bool settings can be read this way too, but their text comes back without a parse or
// range check.
std::string Settings::GetString(std::string_view name) const {
    const SettingInfo* info = Lookup(name, SettingType::String);
    if (!info) return {};
    std::string_view text = Text(*info);
    // Without choices any text is valid, the empty one included; callers treat empty as "not
    // given" where the description says so.
    if (info->choices.empty()) return std::string(text);
    if (auto choice = MatchChoice(info->choices, text)) return std::string(*choice);
    ReportBad(*info, text);
    return std::string(info->defaultValue);
}

int Settings::GetInt(std::string_view name) const {
    const SettingInfo* info = Lookup(name, SettingType::Int);
    if (!info) return 0;
    std::string_view text = Text(*info);
    // InRange logs its own line when it fails, so nothing more needs reporting for a number that
    // parsed.
    if (auto value = ParseNumber<int>(text); value && InRange(*info, *value, text)) return *value;
    // Separates the two failures. For target_fps, "2000" parses, was reported by InRange and is
    // not reported again; "fast" does not parse and is reported here. Both end at the default, 60.
    if (!ParseNumber<int>(text)) ReportBad(*info, text);
    return ParseNumber<int>(info->defaultValue).value_or(0);
}

// Works as GetInt does, with the float parser, also for settings whose type is Int.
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
    // The fallback is the table's default, not a shipped one, as in the other getters.
    return ParseBool(info->defaultValue).value_or(false);
}

// Looks only at whether an entry exists: an empty or unparsable value counts as given, although
// the getters would then return the default.
bool Settings::Overridden(std::string_view name) const {
    return layers_[kCommandLine].contains(name) || layers_[kEnvironment].contains(name);
}

// The shipped layer is left out on purpose of the test: a value found only there still counts as a
// default.
bool Settings::Given(std::string_view name) const {
    return Overridden(name) || layers_[kFile].contains(name);
}

}  // namespace fg
