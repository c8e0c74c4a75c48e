/*
 * Runs the blocking HttpGet on another thread and hands its result back through a future. The
 * future is also the state: valid means pending, and taking the result ends that.
 */
#include "engine/net/HttpRequest.h"

#include <chrono>
#include <future>

namespace fg {

// The blocking GET on a worker thread of its own.
struct HttpRequest::Impl {
    std::future<HttpResult> future;
};

HttpRequest HttpRequest::Start(const std::string& url, const HttpLimits& limits) {
    HttpRequest request;
    request.impl_ = std::make_unique<Impl>();
    // The URL and limits are captured by value because the worker can outlive the caller's
    // arguments.
    request.impl_->future = std::async(std::launch::async, [url, limits] { return HttpGet(url, limits); });
    return request;
}

HttpRequest::HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
// Assigning over a running request waits for its worker, as destroying a std::async future does.
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::Pending() const {
    return impl_ && impl_->future.valid();
}

std::optional<HttpResult> HttpRequest::Poll(double waitSeconds) {
    if (!Pending()) return std::nullopt;
    if (impl_->future.wait_for(std::chrono::duration<double>(waitSeconds)) != std::future_status::ready)
        return std::nullopt;
    // get leaves the future invalid, so later calls return nothing.
    return impl_->future.get();
}

}  // namespace fg
