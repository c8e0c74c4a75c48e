// The remote policy: any reply body reads into a policy or a failure, and any base URL setting gives a
// request URL that keeps the fixed path and query, or is refused. The first byte picks which.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "game/ads/BMSConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string text = fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) {
        ferngrit::BMSFetchResult r = ferngrit::ReadBMSReply(text);
        if (r.ok) {
            // What was taken writes back and reads as the same policy.
            auto again = ferngrit::BMSConfig::FromJson(r.config.ToJson());
            FUZZ_CHECK(again.ToJson() == r.config.ToJson());
        }
        return 0;
    }
    std::string error;
    auto url = ferngrit::BMSRequestUrl(text, &error);
    if (!url) return 0;
    const std::string tail = std::string(ferngrit::kBMSPath) + "?" + ferngrit::kBMSQuery;
    FUZZ_CHECK(url->size() >= tail.size() && url->compare(url->size() - tail.size(), tail.size(), tail) == 0);
    FUZZ_CHECK(url->find_first_of(" \r\n\t#") == std::string::npos);
    return 0;
}
