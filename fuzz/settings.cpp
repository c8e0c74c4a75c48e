// settings.ini text and --set values: anything reads, and every setting still answers with a value of
// its type afterwards.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    fg::Settings settings;
    settings.ReadText(text, "fuzz.ini");
    // The same text as --set name=value pairs, one per line.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = line.find('=');
        if (eq != std::string::npos) settings.Set(line.substr(0, eq), line.substr(eq + 1));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (const fg::SettingInfo& info : fg::Settings::Table()) {
        (void)settings.GetString(info.name);
        switch (info.type) {
            case fg::SettingType::Int:
                (void)settings.GetInt(info.name);
                break;
            case fg::SettingType::Float:
                (void)settings.GetFloat(info.name);
                break;
            case fg::SettingType::Bool:
                (void)settings.GetBool(info.name);
                break;
            default:
                break;
        }
    }
    return 0;
}
