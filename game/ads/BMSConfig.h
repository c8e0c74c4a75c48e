#pragma once
// The remote ad policy: the record, the request for it and the reading of its reply.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"

namespace ferngrit {

// Each member's range as the reply is read (FromJson brings a value outside it into it, one line each).
struct BMSConfig {
    int Debug = 0;                          // 0 or 1
    int Interstitial = 1;                   // 0 or 1: interstitials at all
    int LevelCompenteAD = 1;                // 0 to 1000
    int EnterSandBoxAD = 1;                 // 0 or 1
    int SandBoxAD = 0;                      // seconds between sandbox interstitials: 0 (none) or 30 to 3600
    std::array<int, 2> Video1gateAD{4, 0};  // first level 1 to 20, then every 0 (never again) to 20 levels

    static constexpr int kMinSandBoxInterval = 30;
    static constexpr int kMaxSandBoxInterval = 3600;

    bool operator==(const BMSConfig&) const = default;

    // The six members in field order.
    nlohmann::ordered_json ToJson() const;
    // A policy object: each key that is present with the right type replaces its default; a key of the
    // wrong type keeps its default and is logged; a number outside its member's range is clamped into it.
    static BMSConfig FromJson(const nlohmann::ordered_json& data);
};

// The path and the fixed query of the policy request.
inline constexpr const char* kBMSPath = "/common/config/info";
inline constexpr const char* kBMSQuery = "version=1.1.13&app_name=ferngrit_hw_az";

// The request URL for a base URL ("https://host[:port][/prefix]"), or nothing with `error` set when the base
// cannot be used: not https, except plain http to a loopback host; a query, fragment, user part, blanks or
// control characters in it.
std::optional<std::string> BMSRequestUrl(const std::string& baseUrl, std::string* error = nullptr);

struct BMSFetchLimits {
    double connectSeconds = 2;
    double totalSeconds = 4;
    size_t maxBytes = 64 * 1024;
    std::string caBundle;  // PEM bytes; empty: caFile, else libcurl's default store
    std::string caFile;
};

struct BMSFetchResult {
    bool ok = false;
    BMSConfig config;      // the defaults unless ok
    std::string dataText;  // the "data" member as JSON text when ok
    std::string error;     // why it failed
};

// The reply body read into a policy: a JSON object whose "data" member is an object.
BMSFetchResult ReadBMSReply(const std::string& body);
// The limits of the policy request: those given, and no redirects.
fg::HttpLimits BMSHttpLimits(const BMSFetchLimits& limits);
// A reply read with ReadBMSReply, or its failure.
BMSFetchResult ReadBMSReply(const fg::HttpResult& reply);
// One blocking GET of the policy at `baseUrl`, read with ReadBMSReply.
BMSFetchResult FetchBMSConfig(const std::string& baseUrl, const BMSFetchLimits& limits);

}  // namespace ferngrit
