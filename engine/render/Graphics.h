#pragma once
// Drawing over an SDL_Renderer: a window, or an offscreen software renderer on a surface (no video
// subsystem needed). Coordinates are output pixels with the origin at the top-left, y down.
// The window (Window), the textures (TextureTable, SpriteInspector) and reading frames back
// (FrameCapture, PngWriter) live in their own classes; Graphics is the face the game draws through.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/WindowState.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace fg {

struct Sprite;
class TextureTable;
class Window;

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
};

class Graphics {
  public:
    static std::unique_ptr<Graphics> CreateWindowed(const std::string& title, int w, int h, bool fullscreen);
    // A window as it was left: its size, its position when that is still on a display, full screen.
    static std::unique_ptr<Graphics> CreateWindowed(const std::string& title, const WindowState& state);
    static std::unique_ptr<Graphics> CreateOffscreen(int w, int h);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    bool IsOffscreen() const { return window_ == nullptr; }

    // The window's state to remember: while full screen, the size and place it had before. Nothing offscreen.
    std::optional<WindowState> CurrentWindowState() const;
    bool IsFullscreen() const;
    // Full screen on the window's display (desktop resolution), or back to the window it was.
    void SetFullscreen(bool on);
    // The window's icon from a PNG file's bytes (docks and task bars show it). False: not a PNG or no window.
    bool SetWindowIcon(const std::string& png);
    // An error message box over the window; blocks until the player closes it. Nothing offscreen.
    void ShowError(const std::string& title, const std::string& text);
    // Output size in pixels (follows window resizes).
    int Width() const;
    int Height() const;

    // Textures. Each returns an index in the texture table, or -1 on failure (logged).
    int LoadTexture(const std::string& pngBytes, const std::string& name);
    int CreateTextureFromRgba(int w, int h, const uint8_t* rgba, const std::string& name);
    // Takes a copy of the surface's pixels.
    int CreateTextureFromSurface(SDL_Surface* surface, const std::string& name);
    // Every pixel of the rectangle has full alpha (known for textures made from PNG bytes or RGBA pixels).
    bool RegionOpaque(int texture, int x, int y, int w, int h) const;
    // Sets the sprite's `opaque`, `solid` and `rowArgb` from its texture's pixels (when they are known).
    void Inspect(Sprite& sprite) const;
    // Frees a texture; its index may be reused by a later texture.
    void DestroyTexture(int texture);
    bool TextureSize(int texture, int& w, int& h) const;
    size_t LiveTextureCount() const;
    // After the renderer lost its textures (SDL_RENDER_TARGETS_RESET / SDL_RENDER_DEVICE_RESET, a phone's
    // GPU context lost on resume): makes every texture whose pixels are kept (images, atlases, offscreen
    // all) again under the same index. Returns how many could not be made again (their owners, such as the
    // text cache, must draw theirs anew).
    int RestoreTextures();
    // Overwrites every texture's pixels, as a lost GPU context leaves them (tests).
    void SimulateContextLoss();

    void Clear(Color c);
    // Draws the sprite's rectangle into `dst`, flipped inside `dst`, then turned about the centre of `dst`.
    void DrawSprite(const Sprite& s, const ScreenRect& dst, float rotationDegrees /*counter-clockwise*/,
                    bool flipX, bool flipY, Color tint);
    // 9-slice by the sprite's borders; the borders are drawn `borderScale` output pixels per sprite pixel
    // and shrink together when `dst` is smaller than they are.
    void DrawSpriteSliced(const Sprite& s, const ScreenRect& dst, Color tint, float borderScale = 1.0f);
    // fillMethod 0: the left `fillAmount` of the sprite; 1: a radial 360 fill, clockwise from the top.
    void DrawSpritePartial(const Sprite& s, const ScreenRect& dst, float fillAmount, int fillMethod,
                           Color tint);
    // A whole texture (text lines).
    void DrawTexture(int texture, const ScreenRect& dst, Color tint);
    void FillRect(const ScreenRect& r, Color c);

    // Drawing is limited to the rectangle (whole pixels covering it) until ClearClip.
    void SetClip(const ScreenRect& r);
    void ClearClip();

    // PNG file bytes of RGBA rows (top row first); empty on failure.
    static std::string EncodePng(int w, int h, const uint8_t* rgba);

    // Writes the last presented frame (or, with none kept, the current target) as a PNG.
    bool SavePng(const std::string& path);
    // A window keeps a copy of each frame before presenting it, so SavePng sees the frame on screen (on by
    // default; it reads the frame back every frame). Offscreen targets always have their frame.
    void SetKeepLastFrame(bool keep) { capture_.SetKeepLastFrame(keep); }
    // Of the current target, for tests.
    Color PixelAt(int x, int y) const;
    // The current target as RGBA rows, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const;
    void Present();

    // Offscreen, blended fills and blended scaled or tinted copies are done by Graphics itself, with SDL's
    // arithmetic but faster (on by default); off, SDL draws everything (tests compare the two).
    void SetOffscreenShortcuts(bool on) { shortcuts_ = on; }

    // Draw calls issued since the last Clear (tests and benchmarks).
    int DrawCallsThisFrame() const { return drawCalls_; }
    SDL_Renderer* NativeRenderer() const {
        FlushClear();
        return renderer_;
    }
    // Expires when this Graphics is destroyed (for caches of its textures that may outlive it).
    std::weak_ptr<const bool> AliveToken() const { return alive_; }

  private:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Graphics() = default;
    SDL_Texture* Tex(int texture) const;
    void ApplyTint(SDL_Texture* tex, Color tint, bool copyOpaque = false);
    void DrawRadial(SDL_Texture* tex, const Sprite& s, const ScreenRect& dst, float fill, Color tint);
    // The target, or the part of it the clip leaves.
    PixelRect Visible() const;
    // A copy whose scaled destination reaches past what is visible is cut to the visible part first
    // (SDL's software renderer would stretch the whole destination into a temporary surface).
    void Copy(int texture, const PixelRect& src, const PixelRect& dst, Color tint, bool copyOpaque);
    // `opaque`: every texel copied has full alpha and the copy would not blend.
    bool BlitOffscreen(int texture, const PixelRect& src, const PixelRect& dst, SDL_Color k, bool opaque);
    // A clear waiting for the first drawing (offscreen): done now, or dropped by an opaque drawing that
    // covers the whole target.
    void FlushClear() const;
    bool CoversTarget(const PixelRect& r) const;
    void CoverOrFlush(const PixelRect& r, bool opaque);
    void FillPixels(const PixelRect& r, uint32_t argb, Color tint);
    bool BlendOffscreen(const PixelRect& r, SDL_Color k);
    void DrawRows(const Sprite& s, const PixelRect& dst, Color tint);

    std::unique_ptr<Window> window_;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureTable> textures_;
    bool shortcuts_ = true;
    blit::StretchCache stretch_;  // offscreen: rows of sprites drawn stretched across
    mutable bool pendingClear_ = false;
    struct {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    } clearColour_;
    bool clipped_ = false;
    PixelRect clip_;
    FrameCapture capture_;
    int drawCalls_ = 0;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace fg
