#pragma once
// One blocking HTTP GET with time and size limits, on libcurl.
//
// Only http and https URLs are fetched; redirects are followed (at most 3) but only within the scheme of
// the URL, so an https request never ends up on plain http. TLS always verifies the peer's certificate and
// host name. Nothing is logged: the result carries the reason of a failure for the caller to log.
#include <cstddef>
#include <string>

namespace fg {

struct HttpLimits {
    double connectSeconds = 2;    // to have a connection; a value that is not positive means the default
    double totalSeconds = 4;      // for the whole request; a value that is not positive means the default
    size_t maxBytes = 64 * 1024;  // the largest body accepted
    long maxRedirects = 3;        // followed within the URL's scheme; 0 follows none (a 3xx is a failure)
    // The certificate authorities that verify an https peer: a PEM bundle's bytes (an app package has no
    // files to name), else a PEM file; both empty: libcurl's default store (the system's on desktops).
    std::string caBundle;
    std::string caFile;
};

struct HttpResult {
    bool ok = false;    // a 2xx reply whose whole body was read within the limits
    long status = 0;    // the HTTP status, 0 when no reply came
    std::string body;   // the body when ok, else empty (never a part of a body)
    std::string error;  // why it failed, empty when ok
};

// Blocks the calling thread for at most about `limits.totalSeconds`. A body larger than `limits.maxBytes`
// is a failure and the transfer stops as soon as it is seen.
HttpResult HttpGet(const std::string& url, const HttpLimits& limits = {});

}  // namespace fg
