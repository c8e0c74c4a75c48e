// HTTP in a browser: the request goes to the browser's own fetch (emscripten_fetch) and is looked at each
// frame. The limits are those of the desktop client: the whole request within the total time limit (a
// browser has no separate connect limit, so that one is folded into it), a body no larger than the limit
// (stopped as soon as its announced or received size is over), and no redirects (a browser follows them
// on its own, so a reply from any other URL than the one asked for is refused). Only http and https.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/net/HttpRequest.h"

namespace fg {
namespace {

// The browser followed a redirect when the reply's URL is not the one asked for.
// clang-format off
EM_JS(int, fg_fetch_redirected, (unsigned id), {
    var xhr = (typeof Fetch !== 'undefined' && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;
    return (xhr && xhr.responseURL && xhr.url_ && xhr.responseURL !== xhr.url_) ? 1 : 0;
});
// clang-format on

bool AllowedScheme(const std::string& url) {
    auto end = url.find("://");
    if (end == std::string::npos) return false;
    std::string scheme = url.substr(0, end);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

}  // namespace

HttpResult HttpGet(const std::string&, const HttpLimits&) {
    HttpResult result;
    result.error = "a browser cannot wait for a request: use HttpRequest";
    return result;
}

struct HttpRequest::Impl {
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBytes = 0;
    enum class State { Out, Done, Failed, TooLarge } state = State::Out;
    std::optional<HttpResult> ready;  // set when the request failed before it went out
    bool handedOut = false;

    ~Impl() {
        if (fetch != nullptr) emscripten_fetch_close(fetch);  // aborts a request still out
    }

    static Impl* Of(emscripten_fetch_t* f) { return static_cast<Impl*>(f->userData); }
    static void OnSuccess(emscripten_fetch_t* f) { Of(f)->state = State::Done; }
    static void OnError(emscripten_fetch_t* f) { Of(f)->state = State::Failed; }
    static void OnProgress(emscripten_fetch_t* f) {
        Impl* self = Of(f);
        // Closing here would free the request under the browser's feet: Poll does it on the next frame.
        if (f->totalBytes > self->maxBytes || f->dataOffset + f->numBytes > self->maxBytes)
            self->state = State::TooLarge;
    }

    HttpResult Finish() {
        HttpResult result;
        result.status = fetch->status;
        if (state == State::TooLarge || fetch->numBytes > maxBytes) {
            result.error = fmt::format("the body is larger than {} bytes", maxBytes);
        } else if (fg_fetch_redirected(fetch->id)) {
            result.error = "the server answered with a redirect, which is not followed";
        } else if (state == State::Failed && fetch->status == 0) {
            result.error = "no reply (no connection, refused by the browser, or timed out)";
        } else if (fetch->status < 200 || fetch->status > 299) {
            result.error = fmt::format("HTTP status {}", fetch->status);
        } else {
            result.ok = true;
            result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
        if (!result.ok) result.status = fetch->status;
        emscripten_fetch_close(fetch);
        fetch = nullptr;
        return result;
    }
};

HttpRequest HttpRequest::Start(const std::string& url, const HttpLimits& limits) {
    HttpRequest request;
    request.impl_ = std::make_unique<Impl>();
    Impl& impl = *request.impl_;
    impl.maxBytes = limits.maxBytes;
    if (!AllowedScheme(url)) {
        impl.ready = HttpResult{};
        impl.ready->error = "only http and https URLs are fetched";
        return request;
    }
    const HttpLimits defaults;
    double total = limits.totalSeconds > 0 && std::isfinite(limits.totalSeconds) ? limits.totalSeconds
                                                                                 : defaults.totalSeconds;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::max(1.0, std::round(total * 1000.0)));
    attr.userData = &impl;
    attr.onsuccess = Impl::OnSuccess;
    attr.onerror = Impl::OnError;
    attr.onprogress = Impl::OnProgress;
    impl.fetch = emscripten_fetch(&attr, url.c_str());
    if (impl.fetch == nullptr) {
        impl.ready = HttpResult{};
        impl.ready->error = "the browser could not start the request";
    }
    return request;
}

HttpRequest::HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::Pending() const {
    return impl_ && !impl_->handedOut;
}

std::optional<HttpResult> HttpRequest::Poll(double) {
    if (!Pending()) return std::nullopt;
    std::optional<HttpResult> result;
    if (impl_->ready) {
        result = std::move(impl_->ready);
    } else if (impl_->state != Impl::State::Out) {
        result = impl_->Finish();
    }
    if (result) impl_->handedOut = true;
    return result;
}

}  // namespace fg
