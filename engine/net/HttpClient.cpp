/*
 * Performs one HTTP GET with libcurl on the calling thread and reports the outcome as a value.
 * HttpGet checks the scheme, sets the limits on a fresh handle, and lets WriteBody collect the
 * body into a BodySink on the stack. After the transfer the sink, the curl code and the HTTP
 * status are judged in that order, and the body is handed over only if all three pass.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>

namespace fg {
namespace {

// The static makes the global setup run once even when several threads make their first request
// together. A failure is remembered too, and not retried.
bool GlobalInit() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return done;
}

// The URL's scheme in lower case when it is one this client fetches, else empty.
std::string AllowedScheme(const std::string& url) {
    auto end = url.find("://");
    if (end == std::string::npos) return {};
    std::string scheme = url.substr(0, end);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" ? scheme : std::string();
}

// Written as !(seconds > 0) so that NaN also takes the fallback. The floor of 1 matters because
// libcurl reads a timeout of 0 as its default or as no limit: 0.0001 s would otherwise round to 0.
long Milliseconds(double seconds, double fallback) {
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = fallback;
    return std::max(1L, std::lround(seconds * 1000.0));
}

struct BodySink {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    // The stored body never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100
    // and 90 bytes stored, a chunk of 10 fits and one of 11 stops the transfer.
    if (n > sink->maxBytes - sink->body.size()) {
        sink->tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    sink->body.append(data, n);
    return n;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

HttpResult HttpGet(const std::string& url, const HttpLimits& limits) {
    HttpResult result;
    const std::string scheme = AllowedScheme(url);
    if (scheme.empty()) {
        result.error = "only http and https URLs are fetched";
        return result;
    }
    if (!GlobalInit()) {
        result.error = "libcurl could not be initialised";
        return result;
    }
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "libcurl could not create a request";
        return result;
    }
    CURL* c = curl.get();
    // Supplies the fallback times for limits that are not usable.
    const HttpLimits defaults;
    BodySink sink;
    sink.maxBytes = limits.maxBytes;
    char detail[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which matters when requests run on worker
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.maxRedirects > 0 ? limits.maxRedirects : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // NOCOPY means libcurl reads the caller's bytes in place, so the bundle must stay unchanged
    // until the transfer is over; limits outlives the handle here.
    curl_blob caBlob{const_cast<char*>(limits.caBundle.data()), limits.caBundle.size(), CURL_BLOB_NOCOPY};
    if (!limits.caBundle.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &caBlob);
    else if (!limits.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, limits.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(limits.connectSeconds, defaults.connectSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalSeconds, defaults.totalSeconds));
    // Lets libcurl refuse early when the server announces a size that is too large. WriteBody
    // still enforces the limit when no size is announced. The check guards the cast to a signed
    // type.
    if (limits.maxBytes <= static_cast<size_t>(INT64_MAX))
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ferngrit");

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);

    // Tested first because a body cut off by WriteBody also ends in a curl write error, which
    // would hide the real reason.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = fmt::format("the body is larger than {} bytes", limits.maxBytes);
    } else if (code != CURLE_OK) {
        // The detail buffer stays empty when libcurl has nothing to add, so the general message
        // then stands alone.
        result.error = detail[0] ? fmt::format("{} ({})", curl_easy_strerror(code), detail)
                                 : std::string(curl_easy_strerror(code));
    } else if (result.status < 200 || result.status > 299) {
        result.error = fmt::format("HTTP status {}", result.status);
    } else {
        result.ok = true;
        result.body = std::move(sink.body);
    }
    return result;
}

}  // namespace fg
