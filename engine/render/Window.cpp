#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include <algorithm>

#include "engine/platform/Log.h"

namespace fg {
namespace {

#if !defined(__EMSCRIPTEN__)
// The position, when a good part of a window placed there would be on some display.
bool OnSomeDisplay(int x, int y, int w) {
    const int keep = 64;  // pixels of the window that must be on the display, so it can be grabbed
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect d;
        if (SDL_GetDisplayBounds(i, &d) != 0) continue;
        if (x + std::min(w, keep) > d.x && x < d.x + d.w - keep && y >= d.y && y < d.y + d.h - keep)
            return true;
    }
    return false;
}
#endif

// Breaks `text` at spaces into lines of at most `width` characters (SDL's X11 message box does not wrap).
std::string Wrap(const std::string& text, size_t width) {
    std::string out, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += line.empty() ? word : " " + word;
        start = end + 1;
    }
    return out + line;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const std::string& title, const WindowState& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("window: video subsystem failed: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = state.width, height = state.height;
#if defined(__EMSCRIPTEN__)
    // A page: the canvas as the page lays it out, in the device's own pixels (sharp at any pixel ratio);
    // it follows the page's size from then on. Full screen is the page's to ask for.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1 && cssHeight >= 1) {
        width = static_cast<int>(cssWidth);
        height = static_cast<int>(cssHeight);
    }
#else
    if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (state.hasPosition && OnSomeDisplay(state.x, state.y, state.width)) {
        x = state.x;
        y = state.y;
    }
#endif
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (window == nullptr) {
        log::Error("window: cannot create: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->window_ = window;
    return w;
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Settle(const WindowState& asked) {
    windowed_ = asked;
    windowed_.fullscreen = false;
    if (!asked.fullscreen) windowed_ = CurrentState();
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

WindowState Window::CurrentState() const {
    WindowState s = windowed_;
    if (IsFullscreen()) {
        s.fullscreen = true;
        return s;
    }
    s.fullscreen = false;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    SDL_GetWindowPosition(window_, &s.x, &s.y);
    // The position asked for at creation is the frame's, with the window manager's border: remember
    // that one, or the window creeps down by a title bar on every start.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        s.x -= left;
        s.y -= top;
    }
    s.hasPosition = true;
    return s;
}

void Window::SetFullscreen(bool on) {
    if (on == IsFullscreen()) return;
    if (on) windowed_ = CurrentState();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Error("window: cannot {} full screen: {}", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    if (!on) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.hasPosition) SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    log::Info("window: {}", on ? "full screen" : "windowed");
}

bool Window::SetIcon(const std::string& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* icon = rw == nullptr ? nullptr : IMG_LoadPNG_RW(rw);
    if (rw != nullptr) SDL_RWclose(rw);
    if (icon == nullptr) {
        log::Warn("window: the icon cannot be read: {}", IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Window::ShowError(const std::string& title, const std::string& text) {
    const std::string wrapped = Wrap(text, 72);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped.c_str(), window_) != 0)
        log::Warn("window: no message box: {}", SDL_GetError());
}

}  // namespace fg
