#pragma once
// One HTTP GET started now and polled each frame, with the limits of HttpGet: the caller's thread never
// waits longer than it asks to. A desktop runs HttpGet on a worker thread; a browser, which has no threads
// to spare, hands the request to its own fetch (HttpRequestWeb.cpp) and is asked each frame whether the
// answer is in.
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"

namespace fg {

class HttpRequest {
  public:
    // Starts the request; the result is read with Poll.
    static HttpRequest Start(const std::string& url, const HttpLimits& limits);

    HttpRequest();
    HttpRequest(HttpRequest&&) noexcept;
    HttpRequest& operator=(HttpRequest&&) noexcept;
    // Stops a request still out (a desktop waits at most its time limit for the worker).
    ~HttpRequest();

    // True from Start until Poll has handed out the result.
    bool Pending() const;
    // The result once it is in, waiting up to `waitSeconds` for it (a browser never waits: it answers
    // between frames); nothing while the request is still out. The result is handed out once.
    std::optional<HttpResult> Poll(double waitSeconds = 0);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace fg
