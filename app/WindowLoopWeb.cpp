// The browser owns the loop: one game frame per animation frame, never a wait. The page (web/shell/)
// calls the functions below.
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <vector>

#include "app/WindowLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// The page's own frame meter: the time between frames and the time the frame's work took, over the last
// few seconds.
class FrameMeter {
  public:
    void Add(double intervalMs, double workMs) {
        samples_[next_] = {intervalMs, workMs};
        next_ = (next_ + 1) % samples_.size();
        count_ = std::min(count_ + 1, samples_.size());
    }
    nlohmann::json Stats() const {
        std::vector<double> interval, work;
        for (size_t i = 0; i < count_; ++i) {
            interval.push_back(samples_[i].first);
            work.push_back(samples_[i].second);
        }
        auto summary = [](std::vector<double> v) {
            nlohmann::json j = {{"mean", 0.0}, {"p95", 0.0}, {"max", 0.0}};
            if (v.empty()) return j;
            std::sort(v.begin(), v.end());
            double sum = 0;
            for (double x : v) sum += x;
            j["mean"] = sum / static_cast<double>(v.size());
            j["p95"] = v[std::min(v.size() - 1, v.size() * 95 / 100)];
            j["max"] = v.back();
            return j;
        };
        return {{"frames", count_}, {"intervalMs", summary(interval)}, {"workMs", summary(work)}};
    }

  private:
    std::array<std::pair<double, double>, 300> samples_{};
    size_t next_ = 0;
    size_t count_ = 0;
};

struct WebLoop {
    fg::Engine* engine = nullptr;
    std::function<std::string()> dumpState;
    int frameLimit = 0;
    int frames = 0;
    double last = 0;
    FrameMeter meter;
    std::string reply;  // the text handed to the page, kept until the next call
};

WebLoop* loop = nullptr;

void Tick(void*) {
    const double now = emscripten_get_now();
    const double interval = loop->last > 0 ? now - loop->last : 1000.0 / 60.0;
    loop->last = now;
    // A page brought back after a while, or a slow frame, steps at most a tenth of a second.
    loop->engine->Frame(static_cast<float>(std::min(interval / 1000.0, 0.1)));
    loop->meter.Add(interval, emscripten_get_now() - now);
    if (loop->frameLimit > 0 && ++loop->frames >= loop->frameLimit) emscripten_cancel_main_loop();
}

}  // namespace

void RunWindowLoop(fg::Engine& engine, int frameLimit, std::function<std::string()> dumpState) {
    // Lives as long as the page: the call below never returns, and main's frame is kept by the browser.
    loop = new WebLoop();
    loop->engine = &engine;
    loop->dumpState = std::move(dumpState);
    loop->frameLimit = frameLimit;
    // clang-format off
    EM_ASM({
        if (Module['ferngritReady']) Module['ferngritReady']();
    });
    // clang-format on
    emscripten_set_main_loop_arg(Tick, nullptr, 0, 1);
}

}  // namespace app

extern "C" {

// --dump-state's JSON, for the page's ferngrit.dumpState().
EMSCRIPTEN_KEEPALIVE const char* ferngrit_dump_state() {
    if (app::loop == nullptr) return "{}";
    app::loop->reply = app::loop->dumpState();
    return app::loop->reply.c_str();
}

// The page was hidden (1) or shown again (0): the app's background notice, which pauses and saves.
EMSCRIPTEN_KEEPALIVE void ferngrit_page_hidden(int hidden) {
    if (app::loop == nullptr) return;
    fg::log::Info("page {}", hidden ? "hidden: to the background" : "shown: back to the foreground");
    app::loop->engine->input().InjectApp(hidden ? fg::Input::AppNotice::EnterBackground
                                                : fg::Input::AppNotice::EnterForeground);
}

// The frame meter over the last 300 frames.
EMSCRIPTEN_KEEPALIVE const char* ferngrit_frame_stats() {
    if (app::loop == nullptr) return "{}";
    app::loop->reply = app::loop->meter.Stats().dump();
    return app::loop->reply.c_str();
}

// The centre of a widget of an open screen ("UI_Menu/startButton") in output pixels, bottom-left origin,
// as [x, y, outputWidth, outputHeight]; null when there is no such widget.
EMSCRIPTEN_KEEPALIVE const char* ferngrit_widget_center(const char* path) {
    if (app::loop == nullptr || path == nullptr) return "null";
    fg::Engine& engine = *app::loop->engine;
    auto at = engine.ui().ResolveWidget(path);
    app::loop->reply =
        at ? nlohmann::json::array({at->x, at->y, engine.OutputWidth(), engine.OutputHeight()}).dump()
           : std::string("null");
    return app::loop->reply.c_str();
}

}  // extern "C"
