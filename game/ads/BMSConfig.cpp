/*
 * Builds the policy request's URL from a configured base and turns the reply into a BMSConfig with
 * each number inside its range. FetchBMSConfig runs the whole path in one blocking call:
 * BMSRequestUrl, the GET under BMSHttpLimits, then ReadBMSReply, which hands the "data" member to
 * FromJson. A failed request or an unusable reply comes back as a result with ok false, an error
 * text and the default policy. A bad member inside a good reply does not fail it: that member is
 * logged and defaulted or clamped.
 */
#include "game/ads/BMSConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/JsonParse.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"

namespace ferngrit {

namespace {

// The library stores unsigned and signed integers apart, so each is compared in its own type
// before the cast. 3000000000 is refused instead of wrapping to a negative int, and 1.0 is refused
// because it is a float. `out` changes only on success.
bool ReadInt(const nlohmann::ordered_json& j, int& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// A missing key is silent and a wrong type is logged. Either way `field` keeps the default it held
// on entry.
void ReadKey(const nlohmann::ordered_json& data, const char* key, int& field) {
    auto it = data.find(key);
    if (it == data.end()) return;
    int v = 0;
    if (ReadInt(*it, v))
        field = v;
    else
        fg::log::Warn("BMS policy: '{}' is not an integer; its default {} stays", key, field);
}

// Both bounds are inclusive: with 0 to 1000, 1000 passes without a log line and 5000 becomes 1000.
void ClampMember(const char* key, int& field, int low, int high) {
    if (field >= low && field <= high) return;
    int clamped = std::clamp(field, low, high);
    fg::log::Warn("BMS policy: '{}' = {} is outside {} to {}; {} is used", key, field, low, high, clamped);
    field = clamped;
}

// The characters pass as unsigned char because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Expects a host already in lower case, with the brackets of an IPv6 address still on.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    size_t i = 0;
    // The bound is <= so that a trailing dot still gives one more, empty part: "127.0.0.1." is
    // refused for it instead of passing as four parts.
    while (i <= host.size()) {
        size_t end = host.find('.', i);
        if (end == std::string::npos) end = host.size();
        std::string part = host.substr(i, end - i);
        // The length and digit tests come before stoi, which would throw on an empty or
        // non-numeric part.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

}  // namespace

nlohmann::ordered_json BMSConfig::ToJson() const {
    nlohmann::ordered_json j;
    j["Debug"] = Debug;
    j["Interstitial"] = Interstitial;
    j["LevelCompenteAD"] = LevelCompenteAD;
    j["EnterSandBoxAD"] = EnterSandBoxAD;
    j["SandBoxAD"] = SandBoxAD;
    j["Video1gateAD"] = Video1gateAD;
    return j;
}

BMSConfig BMSConfig::FromJson(const nlohmann::ordered_json& data) {
    BMSConfig c;
    if (!data.is_object()) return c;
    ReadKey(data, "Debug", c.Debug);
    ReadKey(data, "Interstitial", c.Interstitial);
    ReadKey(data, "LevelCompenteAD", c.LevelCompenteAD);
    ReadKey(data, "EnterSandBoxAD", c.EnterSandBoxAD);
    ReadKey(data, "SandBoxAD", c.SandBoxAD);
    if (auto it = data.find("Video1gateAD"); it != data.end()) {
        // Both numbers go into a temporary first, so [3, "x"] leaves the default [4, 0] whole
        // instead of mixing in the 3.
        std::array<int, 2> v{};
        if (it->is_array() && it->size() == 2 && ReadInt((*it)[0], v[0]) && ReadInt((*it)[1], v[1]))
            c.Video1gateAD = v;
        else
            fg::log::Warn(
                "BMS policy: 'Video1gateAD' is not an array of two integers; its default [{}, {}] stays",
                c.Video1gateAD[0], c.Video1gateAD[1]);
    }
    // Clamping waits until all keys are read. SandBoxAD skips it at 0, which means no timer; other
    // values below the minimum, such as 5, become 30.
    ClampMember("Debug", c.Debug, 0, 1);
    ClampMember("Interstitial", c.Interstitial, 0, 1);
    ClampMember("LevelCompenteAD", c.LevelCompenteAD, 0, 1000);
    ClampMember("EnterSandBoxAD", c.EnterSandBoxAD, 0, 1);
    // An interstitial every few seconds is no game: any interval at all is at least half a minute.
    if (c.SandBoxAD != 0) ClampMember("SandBoxAD", c.SandBoxAD, kMinSandBoxInterval, kMaxSandBoxInterval);
    ClampMember("Video1gateAD[0]", c.Video1gateAD[0], 1, 20);
    ClampMember("Video1gateAD[1]", c.Video1gateAD[1], 0, 20);
    return c;
}

std::optional<std::string> BMSRequestUrl(const std::string& baseUrl, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Read as unsigned char, bytes above 0x7f are not mistaken for negative values below the
    // blank.
    for (unsigned char ch : baseUrl)
        if (ch <= 0x20 || ch == 0x7f) return fail("the policy URL holds a blank or a control character");
    // After a '?' or '#' in the base, the path appended at the end would land in the query or
    // fragment and no longer be the path requested.
    if (baseUrl.find_first_of("?#") != std::string::npos)
        return fail("the policy URL may not hold a query or a fragment");
    size_t schemeEnd = baseUrl.find("://");
    if (schemeEnd == std::string::npos) return fail("the policy URL has no scheme");
    std::string scheme = Lower(baseUrl.substr(0, schemeEnd));
    std::string rest = baseUrl.substr(schemeEnd + 3);
    size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? std::string() : rest.substr(slash);
    if (authority.empty()) return fail("the policy URL has no host");
    // The split below relies on the authority being only a host with an optional port.
    if (authority.find('@') != std::string::npos) return fail("the policy URL may not hold a user part");

    std::string host;
    std::string port;
    // An IPv6 host holds colons itself, so its port is looked for only after the closing bracket.
    // The brackets stay on the host for the loopback test and the rebuilt URL.
    if (authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return fail("the policy URL has a broken IPv6 host");
        host = authority.substr(0, close + 1);
        std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return fail("the policy URL has a broken port");
            port = after.substr(1);
        }
    } else {
        // Splitting at the first colon makes an unbracketed "fe80::1" into host "fe80" and port
        // ":1", which the digit test then refuses.
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    host = Lower(host);
    if (host.empty()) return fail("the policy URL has no host");
    // At most five digits reach stoi, so it cannot overflow; 65536 is still refused. An empty
    // port, as after a trailing colon, is allowed and the colon is dropped.
    if (!port.empty() &&
        (port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit) || std::stoi(port) > 65535))
        return fail("the policy URL has a broken port");

    if (scheme == "http") {
        if (!IsLoopbackHost(host)) return fail("plain http is accepted only for a loopback host; use https");
    } else if (scheme != "https") {
        return fail("the policy URL must use https");
    }
    while (!path.empty() && path.back() == '/') path.pop_back();
    // Rebuilt from the checked parts, with trailing slashes gone: a base path "/api//" gives
    // "/api/common/config/info". The prefix keeps its letter case, unlike scheme and host.
    return scheme + "://" + host + (port.empty() ? "" : ":" + port) + path + kBMSPath + "?" + kBMSQuery;
}

BMSFetchResult ReadBMSReply(const std::string& body) {
    BMSFetchResult r;
    auto reply = fg::ParseJson<nlohmann::ordered_json>(body, "BMS reply");
    if (reply.is_discarded()) {
        r.error = "the reply is not JSON";
        return r;
    }
    if (!reply.is_object()) {
        r.error = "the reply is not a JSON object";
        return r;
    }
    auto data = reply.find("data");
    if (data == reply.end()) {
        r.error = "the reply has no \"data\"";
        return r;
    }
    if (!data->is_object()) {
        r.error = "the reply's \"data\" is not an object";
        return r;
    }
    // The replace handler puts a replacement character where a string is not valid UTF-8; the
    // default handler would throw.
    r.dataText = data->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Read back from dataText, so the policy and the text reported beside it come from the same
    // bytes.
    r.config = BMSConfig::FromJson(nlohmann::ordered_json::parse(r.dataText, nullptr, false));
    r.ok = true;
    return r;
}

fg::HttpLimits BMSHttpLimits(const BMSFetchLimits& limits) {
    fg::HttpLimits httpLimits;
    httpLimits.connectSeconds = limits.connectSeconds;
    httpLimits.totalSeconds = limits.totalSeconds;
    httpLimits.maxBytes = limits.maxBytes;
    httpLimits.caBundle = limits.caBundle;
    httpLimits.caFile = limits.caFile;
    httpLimits.maxRedirects = 0;  // the policy host answers itself; a redirect could lead anywhere
    return httpLimits;
}

BMSFetchResult ReadBMSReply(const fg::HttpResult& reply) {
    if (reply.ok) return ReadBMSReply(reply.body);
    BMSFetchResult r;
    r.error = reply.error;
    return r;
}

// A refused base URL returns before any request is made, with the reason already in r.error.
BMSFetchResult FetchBMSConfig(const std::string& baseUrl, const BMSFetchLimits& limits) {
    BMSFetchResult r;
    auto url = BMSRequestUrl(baseUrl, &r.error);
    if (!url) return r;
    return ReadBMSReply(fg::HttpGet(*url, BMSHttpLimits(limits)));
}

}  // namespace ferngrit
