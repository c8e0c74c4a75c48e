#pragma once
// Named settings, each with a type, a default, a one-line description, a group and (numbers) a range, all
// defined in one table (Settings.cpp); settings.ini at the repository root is DocumentedFile() of it.
//
// A value comes from, highest first: Set() (the command line), the environment variable FERNGRIT_ + the
// name in upper case (`policy_url` -> FERNGRIT_POLICY_URL), the settings file, the shipped defaults (a
// file of the same form among the game's assets, for values that belong in no source file), the table's
// default. A value that
// does not parse as its setting's type, or a number outside its setting's sensible range, is reported once
// in an error line naming the setting, and the default is used in its place.
//
// Settings file: one `name = value` per line; blank lines and lines starting with '#' are skipped. The value
// is the rest of the line after '=', without surrounding blanks ('#' inside it is kept). Unknown names are
// reported, one error line each, and ignored.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace fg {

enum class SettingType { String, Int, Float, Bool };

// The heading a setting is documented under in settings.ini.
enum class SettingGroup { Player, DisplayAndSound, Developer };

struct SettingInfo {
    std::string_view name;
    SettingType type;
    std::string_view defaultValue;
    std::string_view description;
    std::string_view choices = {};  // strings only: the allowed values, '|' between them; empty: any text
    bool secret = false;            // its value never appears in a log line
    SettingGroup group = SettingGroup::Developer;
    // Numbers only: the sensible bounds, both included; a value outside is reported and the default used.
    bool ranged = false;
    double min = 0, max = 0;
};

class Settings {
  public:
    // Every setting, in the order of the documented file.
    static std::span<const SettingInfo> Table();
    // The entry of `name`, or null.
    static const SettingInfo* Find(std::string_view name);
    // The environment variable that overrides `name`.
    static std::string EnvName(std::string_view name);
    // The sensible bounds of a numeric setting (both included), or nothing when it has none.
    static std::optional<std::pair<double, double>> Range(std::string_view name);

    // The text of settings.ini: every setting under its group's heading, in table order, with its
    // description, its range and its default line commented out.
    static std::string DocumentedFile();

    // Settings with the file at `path` read when it exists (a missing file is no error) and the
    // environment read. The app's usual start.
    static Settings Load(const std::string& path);

    // Reads a settings file; false with an error line when it cannot be read.
    bool ReadFile(const std::string& path);
    // Reads settings-file text; `source` names it in error lines.
    void ReadText(std::string_view text, std::string_view source);
    // Reads the shipped defaults: settings-file text below every other layer.
    void ReadShippedDefaults(std::string_view text, std::string_view source);
    // Reads FERNGRIT_* for every setting; a variable that is set but empty counts as an empty value.
    void ReadEnvironment();
    // A value from the command line. False with an error line when there is no such setting.
    bool Set(std::string_view name, std::string_view value);

    // The value as text. For a setting with choices, the choice it names (matched ignoring case).
    std::string GetString(std::string_view name) const;
    int GetInt(std::string_view name) const;
    // Float and int settings.
    float GetFloat(std::string_view name) const;
    // true/false, yes/no, on/off or 1/0, ignoring case.
    bool GetBool(std::string_view name) const;

    // True when the command line or the environment gives `name` (it then wins over remembered state).
    bool Overridden(std::string_view name) const;
    // True when the settings file, the environment or the command line gives `name` (not only its default).
    bool Given(std::string_view name) const;

  private:
    enum Layer { kShipped, kFile, kEnvironment, kCommandLine, kLayerCount };
    using Values = std::map<std::string, std::string, std::less<>>;

    void ReadInto(Layer layer, std::string_view text, std::string_view source);
    // The setting, when it exists and may be read as `type`; else one error line (per name).
    const SettingInfo* Lookup(std::string_view name, SettingType type) const;
    // The text of the highest layer that has one, else the default.
    std::string_view Text(const SettingInfo& info) const;
    void ReportBad(const SettingInfo& info, std::string_view text) const;
    // True when the setting has no bounds or `value` lies within them; else one error line.
    bool InRange(const SettingInfo& info, double value, std::string_view text) const;
    void ReportOnce(const std::string& key, const std::string& line) const;

    std::array<Values, kLayerCount> layers_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace fg
