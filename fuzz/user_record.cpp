// The stored player record: whatever text is under "UserDatas", reading never fails unsafely, and a record
// that was read writes back to text that reads as the same record.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "game/progress/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto record = ferngrit::UserData::FromText(fuzz::Text(data, size));
    if (!record) return 0;
    std::string text = record->ToText();
    auto again = ferngrit::UserData::FromText(text);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->ToText() == text);
    return 0;
}
