#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"

namespace fg {
namespace {

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Edges snap to whole pixels, so rectangles that meet in the world meet on screen without a seam
// (SDL rounds position and size separately).
SDL_FRect ToFRect(const ScreenRect& r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int w, int h) {
    if (w <= 0 || h <= 0) {
        log::Error("offscreen graphics: bad size {}x{}", w, h);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        log::Error("offscreen graphics: no surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        log::Error("offscreen graphics: no software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Graphics> g(new Graphics());
    g->surface_ = surface;
    g->renderer_ = renderer;
    IMG_Init(IMG_INIT_PNG);
    return g;
}

std::unique_ptr<Graphics> Graphics::CreateWindowed(const std::string& title, int w, int h, bool fullscreen) {
    WindowState state;
    state.width = w;
    state.height = h;
    state.fullscreen = fullscreen;
    return CreateWindowed(title, state);
}

namespace {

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

}  // namespace

std::unique_ptr<Graphics> Graphics::CreateWindowed(const std::string& title, const WindowState& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("window: video subsystem failed: {}", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (state.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (state.hasPosition && OnSomeDisplay(state.x, state.y, state.width)) {
        x = state.x;
        y = state.y;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, state.width, state.height, flags);
    if (window == nullptr) {
        log::Error("window: cannot create: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        log::Info("window: no accelerated renderer ({}), using the software one", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        log::Error("window: no renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Graphics> g(new Graphics());
    g->window_ = window;
    g->renderer_ = renderer;
    g->ownsVideo_ = true;
    g->windowed_ = state;
    g->windowed_.fullscreen = false;
    if (!state.fullscreen) {
        if (auto now = g->CurrentWindowState()) g->windowed_ = *now;
    }
    IMG_Init(IMG_INIT_PNG);
    return g;
}

bool Graphics::IsFullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::optional<WindowState> Graphics::CurrentWindowState() const {
    if (window_ == nullptr) return std::nullopt;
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

void Graphics::SetFullscreen(bool on) {
    if (window_ == nullptr || on == IsFullscreen()) return;
    if (on) {
        if (auto now = CurrentWindowState()) windowed_ = *now;
    }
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

Graphics::~Graphics() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Graphics::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Graphics::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Texture* Graphics::Tex(int texture) const {
    if (texture < 0 || texture >= static_cast<int>(textures_.size())) return nullptr;
    return textures_[texture];
}

int Graphics::AddTexture(SDL_Texture* tex, std::vector<uint8_t> alpha, int w) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    AlphaPlane plane{std::move(alpha), w, w > 0};
    if (!freeSlots_.empty()) {
        int slot = freeSlots_.back();
        freeSlots_.pop_back();
        textures_[slot] = tex;
        alphas_[slot] = std::move(plane);
        return slot;
    }
    textures_.push_back(tex);
    alphas_.push_back(std::move(plane));
    return static_cast<int>(textures_.size()) - 1;
}

int Graphics::CreateTextureFromSurface(SDL_Surface* surface, const std::string& name) {
    return Create(surface, name, false);
}

int Graphics::Create(SDL_Surface* surface, const std::string& name, bool keepAlpha) {
    if (surface == nullptr) {
        log::Error("texture '{}': no pixels", name);
        return -1;
    }
    // One pixel format for every texture: the software blitters are fastest between equal formats.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        log::Error("texture '{}': cannot convert pixels: {}", name, SDL_GetError());
        return -1;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (tex == nullptr || SDL_UpdateTexture(tex, nullptr, argb->pixels, argb->pitch) != 0) {
        log::Error("texture '{}': cannot create: {}", name, SDL_GetError());
        if (tex) SDL_DestroyTexture(tex);
        SDL_FreeSurface(argb);
        return -1;
    }
    // The alpha plane tells which sprite rectangles may be copied without blending.
    std::vector<uint8_t> alpha;
    if (keepAlpha) {
        bool anyClear = false;
        alpha.resize(static_cast<size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                uint8_t a = static_cast<uint8_t>(row[x] >> 24);
                alpha[static_cast<size_t>(y) * argb->w + x] = a;
                anyClear |= a != 255;
            }
        }
        if (!anyClear) alpha.clear();
    }
    int w = keepAlpha ? argb->w : 0;
    SDL_FreeSurface(argb);
    return AddTexture(tex, std::move(alpha), w);
}

bool Graphics::RegionOpaque(int texture, int x, int y, int w, int h) const {
    if (Tex(texture) == nullptr) return false;
    const AlphaPlane& plane = alphas_[texture];
    if (!plane.known) return false;
    if (plane.alpha.empty()) return true;
    int rows = static_cast<int>(plane.alpha.size()) / plane.w;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > plane.w || y + h > rows) return false;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (plane.alpha[static_cast<size_t>(j) * plane.w + i] != 255) return false;
    return true;
}

int Graphics::LoadTexture(const std::string& pngBytes, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(pngBytes.data(), static_cast<int>(pngBytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        log::Error("texture '{}': not a readable image: {}", name, IMG_GetError());
        return -1;
    }
    int id = Create(surface, name, true);
    SDL_FreeSurface(surface);
    return id;
}

int Graphics::CreateTextureFromRgba(int w, int h, const uint8_t* rgba, const std::string& name) {
    if (w <= 0 || h <= 0 || rgba == nullptr) {
        log::Error("texture '{}': bad size {}x{}", name, w, h);
        return -1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    int id = Create(surface, name, true);
    if (surface) SDL_FreeSurface(surface);
    return id;
}

void Graphics::DestroyTexture(int texture) {
    SDL_Texture* tex = Tex(texture);
    if (tex == nullptr) return;
    SDL_DestroyTexture(tex);
    textures_[texture] = nullptr;
    alphas_[texture] = {};
    freeSlots_.push_back(texture);
}

bool Graphics::TextureSize(int texture, int& w, int& h) const {
    SDL_Texture* tex = Tex(texture);
    return tex != nullptr && SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0;
}

size_t Graphics::LiveTextureCount() const {
    return textures_.size() - freeSlots_.size();
}

void Graphics::Clear(Color c) {
    SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
}

void Graphics::ApplyTint(SDL_Texture* tex, Color tint, bool copyOpaque) {
    SDL_Color k = ToSdl(tint);
    SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(tex, k.a);
    // Opaque pixels copied straight are several times faster on the software renderer.
    SDL_SetTextureBlendMode(tex, copyOpaque && k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Graphics::DrawSprite(const Sprite& s, const ScreenRect& dst, float rotationDegrees, bool flipX,
                          bool flipY, Color tint) {
    SDL_Texture* tex = Tex(s.texture);
    if (tex == nullptr || s.w <= 0 || s.h <= 0 || tint.a <= 0.0f) return;
    bool plain = rotationDegrees == 0.0f && !flipX && !flipY;
    ApplyTint(tex, tint, plain && s.opaque);
    SDL_Rect src{s.x, s.y, s.w, s.h};
    SDL_FRect d = ToFRect(dst);
    ++drawCalls_;
    if (plain) {
        SDL_RenderCopyF(renderer_, tex, &src, &d);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen.
    SDL_RenderCopyExF(renderer_, tex, &src, &d, -rotationDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void Graphics::DrawSpriteSliced(const Sprite& s, const ScreenRect& dst, Color tint, float borderScale) {
    if (!s.HasBorders()) {
        DrawSprite(s, dst, 0, false, false, tint);
        return;
    }
    SDL_Texture* tex = Tex(s.texture);
    if (tex == nullptr || s.w <= 0 || s.h <= 0 || tint.a <= 0.0f) return;
    ApplyTint(tex, tint);
    float l = s.borderLeft * borderScale, r = s.borderRight * borderScale;
    float t = s.borderTop * borderScale, b = s.borderBottom * borderScale;
    if (l + r > dst.w && l + r > 0) {
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > dst.h && t + b > 0) {
        float k = dst.h / (t + b);
        t *= k;
        b *= k;
    }
    const int sx[4] = {s.x, s.x + s.borderLeft, s.x + s.w - s.borderRight, s.x + s.w};
    const int sy[4] = {s.y, s.y + s.borderTop, s.y + s.h - s.borderBottom, s.y + s.h};
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            SDL_RenderCopyF(renderer_, tex, &src, &d);
            ++drawCalls_;
        }
    }
}

void Graphics::DrawSpritePartial(const Sprite& s, const ScreenRect& dst, float fillAmount, int fillMethod,
                                 Color tint) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    if (fill >= 1.0f) {
        DrawSprite(s, dst, 0, false, false, tint);
        return;
    }
    SDL_Texture* tex = Tex(s.texture);
    if (tex == nullptr || s.w <= 0 || s.h <= 0 || tint.a <= 0.0f) return;
    if (fillMethod == 1) {
        DrawRadial(tex, s, dst, fill, tint);
        return;
    }
    ApplyTint(tex, tint);
    int srcW = std::max(1, static_cast<int>(std::lround(s.w * fill)));
    SDL_Rect src{s.x, s.y, srcW, s.h};
    SDL_FRect d{dst.x, dst.y, dst.w * fill, dst.h};
    SDL_RenderCopyF(renderer_, tex, &src, &d);
    ++drawCalls_;
}

void Graphics::DrawRadial(SDL_Texture* tex, const Sprite& s, const ScreenRect& dst, float fill, Color tint) {
    int texW = 0, texH = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    if (texW <= 0 || texH <= 0) return;
    SDL_Color k = ToSdl(tint);
    // Points on the unit square's edge, by angle clockwise from straight up (y up).
    auto vertex = [&](float dx, float dy) {
        SDL_Vertex v;
        v.position = {dst.x + (dx + 1) * 0.5f * dst.w, dst.y + (1 - dy) * 0.5f * dst.h};
        v.color = k;
        v.tex_coord = {(s.x + (dx + 1) * 0.5f * s.w) / texW, (s.y + (1 - dy) * 0.5f * s.h) / texH};
        return v;
    };
    auto edge = [&](float degrees) {
        float a = degrees * std::numbers::pi_v<float> / 180.0f;
        float dx = std::sin(a), dy = std::cos(a);
        float m = std::max(std::fabs(dx), std::fabs(dy));
        return vertex(dx / m, dy / m);
    };
    float end = fill * 360.0f;
    std::vector<SDL_Vertex> verts;
    SDL_Vertex centre = vertex(0, 0);
    float prev = 0.0f;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f, 360.0f}) {
        float to = std::min(corner, end);
        verts.push_back(centre);
        verts.push_back(edge(prev));
        verts.push_back(edge(to));
        prev = to;
        if (to >= end) break;
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    ++drawCalls_;
}

void Graphics::DrawTexture(int texture, const ScreenRect& dst, Color tint) {
    SDL_Texture* tex = Tex(texture);
    if (tex == nullptr || tint.a <= 0.0f) return;
    ApplyTint(tex, tint);
    SDL_FRect d = ToFRect(dst);
    SDL_RenderCopyF(renderer_, tex, nullptr, &d);
    ++drawCalls_;
}

void Graphics::FillRect(const ScreenRect& r, Color c) {
    if (c.a <= 0.0f) return;
    SDL_Color k = ToSdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_FRect d = ToFRect(r);
    SDL_RenderFillRectF(renderer_, &d);
    ++drawCalls_;
}

void Graphics::SetClip(const ScreenRect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void Graphics::ClearClip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool Graphics::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        log::Error("cannot read the frame's pixels: {}", SDL_GetError());
        return false;
    }
    return true;
}

Color Graphics::PixelAt(int x, int y) const {
    uint8_t p[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return Color::Clear();
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void Graphics::Present() {
    if (window_ != nullptr && keepLastFrame_) ReadPixels(lastFrame_, lastFrameW_, lastFrameH_);
    SDL_RenderPresent(renderer_);
}

std::string Graphics::EncodePng(int w, int h, const uint8_t* rgba) {
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (w <= 0 || h <= 0 || rgba == nullptr ||
        stbi_write_png_to_func(append, &out, w, h, 4, rgba, w * 4) == 0)
        return {};
    return out;
}

bool Graphics::SavePng(const std::string& path) {
    std::vector<uint8_t> current;
    const std::vector<uint8_t>* pixels = &lastFrame_;
    int w = lastFrameW_, h = lastFrameH_;
    if (window_ == nullptr || !keepLastFrame_ || lastFrame_.empty()) {
        if (!ReadPixels(current, w, h)) return false;
        pixels = &current;
    }
    // The frame is opaque whatever the clear colour's alpha was.
    std::vector<uint8_t> opaque = *pixels;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (stbi_write_png(path.c_str(), w, h, 4, opaque.data(), w * 4) == 0) {
        log::Error("screenshot: cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace fg
