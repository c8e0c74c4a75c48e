#pragma once
// A desktop or phone window: its creation on a display, full screen, icon, error boxes, and the state to
// remember between runs. Owns SDL's video subsystem for as long as it lives.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/WindowState.h"

struct SDL_Window;

namespace fg {

class Window {
  public:
    // A window as it was left: its size, its position when that is still on a display, full screen.
    // Null (logged) when the video subsystem or the window cannot be had.
    static std::unique_ptr<Window> Create(const std::string& title, const WindowState& state);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // To be called once the window has its renderer: remembers the size and place it has when not
    // full screen.
    void Settle(const WindowState& asked);

    // While full screen, the size and place it had before.
    WindowState CurrentState() const;
    bool IsFullscreen() const;
    // Full screen on the window's display (desktop resolution), or back to the window it was.
    void SetFullscreen(bool on);
    // From a PNG file's bytes. False: not a PNG.
    bool SetIcon(const std::string& png);
    // Blocks until the player closes it.
    void ShowError(const std::string& title, const std::string& text);

    SDL_Window* Native() const { return window_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    WindowState windowed_;  // the size and place when last not full screen
};

}  // namespace fg
