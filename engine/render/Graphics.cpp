/*
 * Draws sprites, textures and rectangles through an SDL renderer whose target is either a window
 * or an offscreen surface. The drawing calls turn float rectangles into whole pixels and pick a
 * route: a plain fill, bands of equal rows, a blit written straight into the offscreen surface, or
 * SDL's own copy. An offscreen Clear is only noted, so each drawing or reading path has to settle
 * it through CoverOrFlush or FlushClear before it touches the target. The clip is held both in SDL
 * and in clip_, because the direct blits bypass SDL and cut by Visible. Texture ids are resolved
 * by the texture table, while stretched rows are cached separately and must be forgotten with
 * their texture.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/platform/Log.h"
#include "engine/render/AxisMap.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInspector.h"
#include "engine/render/TextureTable.h"
#include "engine/render/Window.h"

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
    // The size comes from the rounded edges, not from the rounded width: x 10.4 and width 5.2 end
    // at 15.6, giving 10 to 16, and a neighbour starting at 15.6 also begins at 16.
    float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The software renderer's own conversion of a float destination to whole pixels.
int ToPixel(float v) {
    // The cast drops the fraction (3.9 becomes 3). The clamp comes first because converting a
    // float beyond int's range is undefined.
    return static_cast<int>(std::clamp(v, -1e9f, 1e9f));
}

using blit::AxisMap;
using blit::ClipAxis;
using blit::Span;

// The colour SDL's colour and alpha modulation give a texel.
SDL_Color Modulate(uint32_t argb, SDL_Color tint) {
    // The division truncates: 200 under a modulation of 128 is 25600 / 255, so 100. A modulation
    // of 255 leaves the value unchanged.
    auto mod = [](uint32_t c, uint8_t m) { return static_cast<uint8_t>((c * m) / 255); };
    return {mod((argb >> 16) & 0xFF, tint.r), mod((argb >> 8) & 0xFF, tint.g), mod(argb & 0xFF, tint.b),
            mod(argb >> 24, tint.a)};
}

}  // namespace

std::unique_ptr<Graphics> Graphics::CreateOffscreen(int w, int h) {
    if (w <= 0 || h <= 0) {
        log::Error("offscreen graphics: bad size {}x{}", w, h);
        return nullptr;
    }
    // The direct blits below write 32-bit words in this format and decline any other, leaving the
    // work to SDL.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        log::Error("offscreen graphics: no surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        log::Error("offscreen graphics: no software renderer: {}", SDL_GetError());
        // No Graphics owns the surface yet, so this path has to free it itself.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Graphics> g(new Graphics());
    g->surface_ = surface;
    g->renderer_ = renderer;
    g->textures_ = std::make_unique<TextureTable>(renderer, true);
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

std::unique_ptr<Graphics> Graphics::CreateWindowed(const std::string& title, const WindowState& state) {
    std::unique_ptr<Window> window = Window::Create(title, state);
    if (window == nullptr) return nullptr;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window->Native(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        log::Info("window: no accelerated renderer ({}), using the software one", SDL_GetError());
        renderer = SDL_CreateRenderer(window->Native(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        log::Error("window: no renderer: {}", SDL_GetError());
        return nullptr;
    }
    window->Settle(state);
    std::unique_ptr<Graphics> g(new Graphics());
    g->window_ = std::move(window);
    g->renderer_ = renderer;
    g->textures_ = std::make_unique<TextureTable>(renderer, false);
    IMG_Init(IMG_INIT_PNG);
    return g;
}

Graphics::~Graphics() {
    // The order matters: destroying a renderer also frees its textures, so the table lets go of
    // them first, and the renderer goes before the surface or window it draws to.
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    window_.reset();
}

bool Graphics::IsFullscreen() const {
    return window_ != nullptr && window_->IsFullscreen();
}

std::optional<WindowState> Graphics::CurrentWindowState() const {
    if (window_ == nullptr) return std::nullopt;
    return window_->CurrentState();
}

void Graphics::SetFullscreen(bool on) {
    if (window_ != nullptr) window_->SetFullscreen(on);
}

bool Graphics::SetWindowIcon(const std::string& png) {
    return window_ != nullptr && window_->SetIcon(png);
}

void Graphics::ShowError(const std::string& title, const std::string& text) {
    if (window_ != nullptr) window_->ShowError(title, text);
}

// The size is asked from SDL on each call, so a resized output is seen at once.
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
    return textures_->Get(texture);
}

int Graphics::LoadTexture(const std::string& pngBytes, const std::string& name) {
    return textures_->Load(pngBytes, name);
}

int Graphics::CreateTextureFromRgba(int w, int h, const uint8_t* rgba, const std::string& name) {
    return textures_->FromRgba(w, h, rgba, name);
}

int Graphics::CreateTextureFromSurface(SDL_Surface* surface, const std::string& name) {
    return textures_->FromSurface(surface, name);
}

bool Graphics::RegionOpaque(int texture, int x, int y, int w, int h) const {
    return SpriteInspector(*textures_).RegionOpaque(texture, x, y, w, h);
}

void Graphics::Inspect(Sprite& sprite) const {
    SpriteInspector(*textures_).Inspect(sprite);
}

void Graphics::DestroyTexture(int texture) {
    if (Tex(texture) == nullptr) return;
    textures_->Destroy(texture);
    // Stretched rows are cached by texture id and would otherwise outlive the pixels they were
    // made from.
    stretch_.Forget(texture);
}

bool Graphics::TextureSize(int texture, int& w, int& h) const {
    return textures_->Size(texture, w, h);
}

size_t Graphics::LiveTextureCount() const {
    return textures_->LiveCount();
}

int Graphics::RestoreTextures() {
    return textures_->Restore();
}

void Graphics::SimulateContextLoss() {
    textures_->SimulateContextLoss();
}

void Graphics::Clear(Color c) {
    // Offscreen, the clear waits for the first drawing: one that covers the whole target opaquely (a sky)
    // makes it needless.
    SDL_Color k = ToSdl(c);
    // Each Clear starts a new count, even when the clearing itself is put off.
    drawCalls_ = 0;
    // A second Clear before any drawing just replaces the colour. A window, or an offscreen target
    // with shortcuts_ off, is cleared at once.
    if (surface_ != nullptr && shortcuts_) {
        pendingClear_ = true;
        clearColour_ = {k.r, k.g, k.b, k.a};
        return;
    }
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_RenderClear(renderer_);
}

void Graphics::FlushClear() const {
    if (!pendingClear_) return;
    pendingClear_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColour_.r, clearColour_.g, clearColour_.b, clearColour_.a);
    SDL_RenderClear(renderer_);  // the whole target, whatever the clip
}

// A set clip counts as not covering, even if it spans the target. Wrongly answering no costs only
// a needless clear; wrongly answering yes would leave old pixels in view.
bool Graphics::CoversTarget(const PixelRect& r) const {
    return !clipped_ && r.x <= 0 && r.y <= 0 && r.x + r.w >= Width() && r.y + r.h >= Height();
}

// Must run before the drawing it announces. With `opaque` the caller promises that every pixel of
// `r` will be overwritten: on a 1280x720 target, an opaque copy at 0, 0 of that size drops the
// clear, while one a pixel narrower flushes it.
void Graphics::CoverOrFlush(const PixelRect& r, bool opaque) {
    if (!pendingClear_) return;
    if (opaque && CoversTarget(r))
        pendingClear_ = false;
    else
        FlushClear();
}

void Graphics::ApplyTint(SDL_Texture* tex, Color tint, bool copyOpaque) {
    // Modulation and blend mode stay on the texture after a copy, so they are set again for each
    // use rather than inherited from the last sprite drawn with it.
    SDL_Color k = ToSdl(tint);
    SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(tex, k.a);
    // Opaque pixels copied straight are several times faster on the software renderer.
    SDL_SetTextureBlendMode(tex, copyOpaque && k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// The part of the target that drawing may touch. On a target 100 wide, a clip at x 90 of width 30
// gives x 90 and width 10; a clip wholly outside gives a size of 0, not a negative one.
Graphics::PixelRect Graphics::Visible() const {
    PixelRect v{0, 0, Width(), Height()};
    if (!clipped_) return v;
    int x0 = std::max(v.x, clip_.x), y0 = std::max(v.y, clip_.y);
    int x1 = std::min(v.x + v.w, clip_.x + clip_.w), y1 = std::min(v.y + v.h, clip_.y + clip_.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Graphics::Copy(int texture, const PixelRect& src, const PixelRect& dst, Color tint, bool copyOpaque) {
    SDL_Texture* tex = Tex(texture);
    if (tex == nullptr || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    SDL_Color k = ToSdl(tint);
    // Copying straight needs both an opaque source and a full tint alpha; an opaque sprite faded
    // by its tint still has to blend.
    const bool blend = !(copyOpaque && k.a == 255);
    // The clear is settled before BlitOffscreen writes to the surface, or a later flush would wipe
    // the copied pixels.
    CoverOrFlush(dst, !blend);
    // A false result means nothing was drawn, and the copy goes on through SDL.
    if (surface_ != nullptr && shortcuts_ && BlitOffscreen(texture, src, dst, k, !blend)) return;
    ApplyTint(tex, tint, copyOpaque);
    PixelRect v = Visible();
    bool inside = dst.x >= v.x && dst.y >= v.y && dst.x + dst.w <= v.x + v.w && dst.y + dst.h <= v.y + v.h;
    if (inside || (src.w == dst.w && src.h == dst.h)) {
        // Unscaled copies are cut by SDL itself, without a temporary surface.
        SDL_Rect s{src.x, src.y, src.w, src.h}, d{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopy(renderer_, tex, &s, &d);
        return;
    }
    // Kept between calls so that their storage is reused; ClipAxis empties them first.
    static thread_local std::vector<Span> xs, ys;
    // A stretched copy that is partly hidden is drawn as a grid of pieces, columns by rows. With 4
    // texels over 40 pixels and the first 5 hidden, the columns are texel 0 over the remaining 5
    // of its 10 pixels, then texels 1 to 3 over the other 30.
    ClipAxis(src.x, src.w, dst.x, dst.w, v.x, v.x + v.w, xs);
    ClipAxis(src.y, src.h, dst.y, dst.h, v.y, v.y + v.h, ys);
    for (const Span& y : ys) {
        for (const Span& x : xs) {
            SDL_Rect s{x.src, y.src, x.srcLen, y.srcLen};
            SDL_Rect d{x.dst, y.dst, x.dstLen, y.dstLen};
            SDL_RenderCopy(renderer_, tex, &s, &d);
        }
    }
}

// Returns true when the copy is settled, including when no part of it is visible, and false,
// before any pixel is written, when SDL has to do it.
bool Graphics::BlitOffscreen(int texture, const PixelRect& src, const PixelRect& dst, SDL_Color k,
                             bool opaque) {
    // A copy onto the software target done here, texel for texel as SDL's blitters do it: nearest texels
    // (see AxisMap), colour and alpha modulation, then each channel premultiplied and blended as
    // src + dst * (255 - a) / 255. SDL's own unmodulated unscaled blend rounds differently, and its
    // unmodulated unscaled opaque copy is a plain row copy, so those two are left to SDL. Only the texel
    // runs that are not clear are visited; opaque ones under an opaque tint are stored.
    const TextureTable::Pixels& px = textures_->PixelsOf(texture);
    // The loops below write whole words to memory without locking the surface, and the tint is
    // passed in B, G, R, A order, which matches ARGB words only on a little-endian machine.
    if (px.w <= 0 || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface_) ||
        SDL_BYTEORDER != SDL_LIL_ENDIAN)
        return false;
    const bool scaled = src.w != dst.w || src.h != dst.h;
    const bool modulated = k.r != 255 || k.g != 255 || k.b != 255 || k.a != 255;
    if (!scaled && !modulated) return false;
    const int rows = static_cast<int>(px.argb.size()) / px.w;
    // The texels are indexed directly, so a source rectangle reaching past the texture is refused
    // before anything is read.
    if (src.x < 0 || src.y < 0 || src.x + src.w > px.w || src.y + src.h > rows) return false;
    PixelRect v = Visible();
    // Pixels are counted from the left and top of `dst`, in half-open ranges. With dst.x -10 and
    // width 50 on an unclipped target 1280 wide, i runs from 10 to 50, skipping the ten columns
    // off the left edge.
    const int i0 = std::max(0, v.x - dst.x), i1 = std::min(dst.w, v.x + v.w - dst.x);
    const int j0 = std::max(0, v.y - dst.y), j1 = std::min(dst.h, v.y + v.h - dst.y);
    if (i0 >= i1 || j0 >= j1) return true;
    SDL_RenderFlush(renderer_);  // queued drawing lands first
    const AxisMap xs(src.w, dst.w), ys(src.h, dst.h);
    const blit::Tint tint{k.b, k.g, k.r, k.a};
    // When the whole copy is opaque, the run tables are not consulted and each row is stored in
    // one go.
    const bool store = opaque && k.a == 255;
    // In a blended sprite, an opaque run can still be stored instead of blended, but only while
    // the tint's alpha is full.
    auto span = [&](uint32_t* out, const uint32_t* texels, const int* cols, int n, bool opaqueRun) {
        if (store || (opaqueRun && k.a == 255))
            blit::StoreSpan(out, texels, cols, n, tint);
        else
            blit::BlendSpan(out, texels, cols, n, tint);
    };
    // A destination row reads a texture row as it is (not stretched across), a row stretched once and
    // kept, or, past the cache's budget, the texture through a table of columns.
    const bool across = src.w != dst.w;
    const blit::StretchCache::Rows* stretched =
        across ? stretch_.Get(texture, px.argb.data(), px.w, src.x, src.y, src.w, src.h, dst.w) : nullptr;
    static thread_local std::vector<int> columns;
    if (across && stretched == nullptr) {
        // The table starts at the first visible pixel, so the entry for pixel i is at i - i0; its
        // values are columns of the whole texture.
        columns.resize(static_cast<size_t>(i1 - i0));
        for (int i = i0; i < i1; ++i) columns[static_cast<size_t>(i - i0)] = src.x + xs.TexelAt(i);
    }
    const int srcEnd = src.x + src.w;
    for (int j = j0; j < j1; ++j) {
        const int ty = ys.TexelAt(j);
        // Points at column 0 of `dst`, so the loops can add i0 or p0, which are counted from
        // there.
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                (dst.y + j) * surface_->pitch) +
                    dst.x;
        if (across && stretched == nullptr) {
            const uint32_t* texels = px.argb.data() + static_cast<size_t>(src.y + ty) * px.w;
            // Without a run table nothing is known to be clear, so the whole visible row is
            // blended.
            if (store || px.runs.Empty()) {
                span(out + i0, texels, columns.data(), i1 - i0, false);
                continue;
            }
            const size_t row = static_cast<size_t>(src.y) + static_cast<size_t>(ty);
            // rowStart holds where each row's runs begin, so the next entry marks this row's end.
            // The loop stops at the first run past the source, which relies on runs being ordered
            // from left to right.
            const auto* run = px.runs.runs.data() + px.runs.rowStart[row];
            const auto* runEnd = px.runs.runs.data() + px.runs.rowStart[row + 1];
            for (; run != runEnd && run->begin < srcEnd; ++run) {
                const int a = std::max<int>(run->begin, src.x), b = std::min<int>(run->end, srcEnd);
                if (a >= b) continue;
                // Turns a run of texels into the pixels showing it. With 4 texels over 40 pixels,
                // texels 1 and 2 are the run [1, 3) and cover pixels 10 to 29, because texel 3
                // first shows at pixel 30.
                const int p0 = std::max<int>(i0, static_cast<int>(xs.StartOf(a - src.x)));
                const int p1 = std::min<int>(i1, static_cast<int>(xs.StartOf(b - src.x)));
                if (p0 < p1) span(out + p0, texels, columns.data() + (p0 - i0), p1 - p0, run->opaque);
            }
            continue;
        }
        // base[i]: the texel of destination pixel i; runs are in base's columns shifted by `shift`.
        const uint32_t* base;
        const blit::TexelRuns* runs;
        int runRow, shift;
        // Cached rows begin at the sprite's own left and top, so neither needs an offset. Texture
        // rows span the whole texture, and their runs have to be moved: with src.x 64, a run from
        // 70 to 80 covers pixels 6 to 16.
        if (stretched != nullptr) {
            base = stretched->texels.data() + static_cast<size_t>(ty) * stretched->w;
            runs = &stretched->runs;
            runRow = ty;
            shift = 0;
        } else {
            base = px.argb.data() + static_cast<size_t>(src.y + ty) * px.w + src.x;
            runs = &px.runs;
            runRow = src.y + ty;
            shift = src.x;
        }
        // A full store, or a row source without runs, takes the visible part as one span.
        if (store || runs->Empty()) {
            span(out + i0, base + i0, nullptr, i1 - i0, false);
            continue;
        }
        const auto* run = runs->runs.data() + runs->rowStart[static_cast<size_t>(runRow)];
        const auto* runEnd = runs->runs.data() + runs->rowStart[static_cast<size_t>(runRow) + 1];
        for (; run != runEnd && run->begin - shift < i1; ++run) {
            const int p0 = std::max(i0, run->begin - shift), p1 = std::min(i1, run->end - shift);
            if (p0 < p1) span(out + p0, base + p0, nullptr, p1 - p0, run->opaque);
        }
    }
    return true;
}

void Graphics::FillPixels(const PixelRect& r, uint32_t argb, Color tint) {
    SDL_Color k = Modulate(argb, ToSdl(tint));
    // Returning here for an invisible colour leaves a pending clear pending, so a later opaque
    // drawing can still replace it.
    if (k.a == 0 || r.w <= 0 || r.h <= 0) return;
    CoverOrFlush(r, k.a == 255);
    // Opaque fills skip this route, since SDL can store them without blending.
    if (k.a != 255 && surface_ != nullptr && shortcuts_ && BlendOffscreen(r, k)) return;
    SDL_SetRenderDrawBlendMode(renderer_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_Rect d{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &d);
}

// Keeps the same contract as BlitOffscreen: false leaves the target alone for SDL to fill, and
// true also covers a rectangle that is wholly hidden.
bool Graphics::BlendOffscreen(const PixelRect& r, SDL_Color k) {
    // SDL's blended fill on the software target, with its own arithmetic: each channel
    // c * (255 - a) / 255 + the premultiplied colour.
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(surface_))
        return false;
    PixelRect v = Visible();
    int x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
    int x1 = std::min(r.x + r.w, v.x + v.w), y1 = std::min(r.y + r.h, v.y + v.h);
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(renderer_);  // queued drawing lands first
    const uint32_t a = k.a;
    auto mul = [](uint32_t c, uint32_t m) { return static_cast<uint8_t>((c * m) / 255); };
    // ARGB8888 words are B, G, R, A in memory.
    const uint8_t add[4] = {mul(k.b, a), mul(k.g, a), mul(k.r, a), static_cast<uint8_t>(a)};
    for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
        blit::BlendRow(row + x0, x1 - x0, 255 - a, add);
    }
    return true;
}

// Draws a sprite whose rows are each a single colour as fills, joining neighbouring pixel rows of
// equal colour. Ten red rows above twenty blue ones take two fills, of heights 10 and 20. rowArgb
// must hold an entry for each of the sprite's s.h rows.
void Graphics::DrawRows(const Sprite& s, const PixelRect& dst, Color tint) {
    // The rows the copy would show, as bands: the same texel per pixel row as SDL's stretch picks.
    PixelRect v = Visible();
    const int x0 = std::max(dst.x, v.x), x1 = std::min(dst.x + dst.w, v.x + v.w);
    const int first = std::max(0, v.y - dst.y), end = std::min(dst.h, v.y + v.h - dst.y);
    if (x0 >= x1 || first >= end) return;
    if (pendingClear_ && Modulate(0xFFFFFFFFu, ToSdl(tint)).a == 255 &&
        CoversTarget({x0, dst.y + first, x1 - x0, end - first}))
        pendingClear_ = false;  // opaque bands over the whole target
    const AxisMap rows(s.h, dst.h);
    int bandStart = first;
    uint32_t bandColour = s.rowArgb[static_cast<size_t>(rows.TexelAt(first))];
    for (int j = first + 1; j <= end; ++j) {
        // One step past the end, the inverted colour is sure to differ from the current one, which
        // makes the loop emit the last band too.
        uint32_t c = j < end ? s.rowArgb[static_cast<size_t>(rows.TexelAt(j))] : ~bandColour;
        if (c == bandColour) continue;
        FillPixels({x0, dst.y + bandStart, x1 - x0, j - bandStart}, bandColour, tint);
        bandStart = j;
        bandColour = c;
    }
}

void Graphics::DrawSprite(const Sprite& s, const ScreenRect& dst, float rotationDegrees, bool flipX,
                          bool flipY, Color tint) {
    SDL_Texture* tex = Tex(s.texture);
    if (tex == nullptr || s.w <= 0 || s.h <= 0 || tint.a <= 0.0f) return;
    SDL_FRect d = ToFRect(dst);
    PixelRect pd{ToPixel(d.x), ToPixel(d.y), ToPixel(d.w), ToPixel(d.h)};
    // A single colour looks the same mirrored, so flips can be ignored here; a rotation cannot,
    // because it turns the rectangle itself.
    if (rotationDegrees == 0.0f && s.solid) {
        ++drawCalls_;
        FillPixels(pd, s.solidArgb, tint);
        return;
    }
    bool plain = rotationDegrees == 0.0f && !flipX && !flipY;
    // Bands are drawn from top to bottom in the sprite's own row order, so only the unflipped,
    // unrotated case can use them. They count as one draw call, however many fills they take.
    if (plain && !s.rowArgb.empty()) {
        ++drawCalls_;
        DrawRows(s, pd, tint);
        return;
    }
    SDL_Rect src{s.x, s.y, s.w, s.h};
    ++drawCalls_;
    if (plain) {
        Copy(s.texture, {s.x, s.y, s.w, s.h}, pd, tint, s.opaque);
        return;
    }
    // A turned or flipped copy goes straight to SDL and is not checked for covering the target, so
    // the clear is drawn first.
    FlushClear();
    ApplyTint(tex, tint);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen.
    SDL_RenderCopyExF(renderer_, tex, &src, &d, -rotationDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// Splits the sprite into three by three pieces: corners keep their scaled border size, edges
// stretch along one axis and the centre along both. Sprites without borders, or of one colour,
// gain nothing from this and are drawn whole.
void Graphics::DrawSpriteSliced(const Sprite& s, const ScreenRect& dst, Color tint, float borderScale) {
    if (!s.HasBorders() || s.solid) {
        DrawSprite(s, dst, 0, false, false, tint);
        return;
    }
    SDL_Texture* tex = Tex(s.texture);
    if (tex == nullptr || s.w <= 0 || s.h <= 0 || tint.a <= 0.0f) return;
    float l = s.borderLeft * borderScale, r = s.borderRight * borderScale;
    float t = s.borderTop * borderScale, b = s.borderBottom * borderScale;
    // Borders that do not fit are shrunk in proportion: 40 and 40 in a width of 60 are scaled by
    // 0.75 to 30 and 30. That leaves no width for the centre column, which the size check in the
    // loop skips.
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
    // The source is cut at the unscaled borders, in texels; borderScale affects only the
    // destination cuts below.
    const int sx[4] = {s.x, s.x + s.borderLeft, s.x + s.w - s.borderRight, s.x + s.w};
    const int sy[4] = {s.y, s.y + s.borderTop, s.y + s.h - s.borderBottom, s.y + s.h};
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            PixelRect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            PixelRect pd{ToPixel(d.x), ToPixel(d.y), ToPixel(d.w), ToPixel(d.h)};
            // Pieces are numbered row by row from the top left, so the centre is 4. The number is
            // both the bit in solidSlices and the index into sliceArgb.
            const int piece = row * 3 + col;
            if (s.solidSlices & (1u << piece))
                FillPixels(pd, s.sliceArgb[piece], tint);
            else
                Copy(s.texture, src, pd, tint, false);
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
    // Method 1 sweeps clockwise from the top; other values fill from left to right.
    if (fillMethod == 1) {
        DrawRadial(tex, s, dst, fill, tint);
        return;
    }
    // Both the destination and the source are cut, so the sprite is revealed rather than squeezed:
    // a fill of 0.25 shows the first 25 of 100 texels over a quarter of the width.
    SDL_FRect d{dst.x, dst.y, dst.w * fill, dst.h};
    PixelRect pd{ToPixel(d.x), ToPixel(d.y), ToPixel(d.w), ToPixel(d.h)};
    ++drawCalls_;
    if (s.solid) {
        FillPixels(pd, s.solidArgb, tint);
        return;
    }
    // A tiny fill could round to no texels, which Copy would reject, so at least one is kept.
    int srcW = std::max(1, static_cast<int>(std::lround(s.w * fill)));
    Copy(s.texture, {s.x, s.y, srcW, s.h}, pd, tint, false);
}

// Builds the swept part as a fan of triangles around the centre. `fill` lies strictly between 0
// and 1 here, since DrawSpritePartial deals with both ends itself.
void Graphics::DrawRadial(SDL_Texture* tex, const Sprite& s, const ScreenRect& dst, float fill, Color tint) {
    int texW = 0, texH = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    if (texW <= 0 || texH <= 0) return;
    SDL_Color k = ToSdl(tint);
    // Points on the unit square's edge, by angle clockwise from straight up (y up).
    auto vertex = [&](float dx, float dy) {
        SDL_Vertex v;
        // One point of the square from -1 to 1 is mapped to both the destination and the sprite's
        // area of the texture, so the picture stays in place as the sweep grows. Texture
        // coordinates are fractions of the whole texture, hence the division by its size.
        v.position = {dst.x + (dx + 1) * 0.5f * dst.w, dst.y + (1 - dy) * 0.5f * dst.h};
        v.color = k;
        v.tex_coord = {(s.x + (dx + 1) * 0.5f * s.w) / texW, (s.y + (1 - dy) * 0.5f * s.h) / texH};
        return v;
    };
    auto edge = [&](float degrees) {
        float a = degrees * std::numbers::pi_v<float> / 180.0f;
        float dx = std::sin(a), dy = std::cos(a);
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 30 degrees gives (0.5, 0.87), which becomes about (0.58, 1), on the top side.
        float m = std::max(std::fabs(dx), std::fabs(dy));
        return vertex(dx / m, dy / m);
    };
    float end = fill * 360.0f;
    std::vector<SDL_Vertex> verts;
    SDL_Vertex centre = vertex(0, 0);
    float prev = 0.0f;
    // Triangles break at the square's corners, as one spanning a corner would cut it off. A fill
    // of 0.5 ends at 180 degrees and gives three: 0 to 45, 45 to 135 and 135 to 180.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f, 360.0f}) {
        float to = std::min(corner, end);
        verts.push_back(centre);
        verts.push_back(edge(prev));
        verts.push_back(edge(to));
        prev = to;
        if (to >= end) break;
    }
    FlushClear();
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    ++drawCalls_;
}

void Graphics::DrawTexture(int texture, const ScreenRect& dst, Color tint) {
    SDL_Texture* tex = Tex(texture);
    if (tex == nullptr || tint.a <= 0.0f) return;
    int w = 0, h = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return;
    SDL_FRect d = ToFRect(dst);
    // Nothing is known here about the texture's opacity, so it is blended, and a pending clear is
    // drawn first.
    Copy(texture, {0, 0, w, h}, {ToPixel(d.x), ToPixel(d.y), ToPixel(d.w), ToPixel(d.h)}, tint, false);
    ++drawCalls_;
}

void Graphics::FillRect(const ScreenRect& r, Color c) {
    if (c.a <= 0.0f) return;
    SDL_Color k = ToSdl(c);
    SDL_FRect d = ToFRect(r);
    ++drawCalls_;
    // The fill colour is passed as the tint of opaque white, which modulation leaves unchanged. A
    // rectangle that rounds away on either axis, such as 0.3 wide at x 5.1, skips this and goes to
    // SDL after the clear.
    if (d.w >= 1 && d.h >= 1) {
        FillPixels({ToPixel(d.x), ToPixel(d.y), ToPixel(d.w), ToPixel(d.h)}, 0xFFFFFFFFu, c);
        return;
    }
    FlushClear();
    SDL_SetRenderDrawBlendMode(renderer_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_RenderFillRectF(renderer_, &d);
}

void Graphics::SetClip(const ScreenRect& r) {
    // The clip grows outward to whole pixels so that partly covered ones stay drawable: x 10.3
    // with width 5 becomes 10 to 16.
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &clip);
    clipped_ = true;
    // Must match what SDL was given, or the direct blits and SDL's copies would cut at different
    // edges.
    clip_ = {clip.x, clip.y, clip.w, clip.h};
}

void Graphics::ClearClip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // clip_ keeps its old values; Visible and CoversTarget check the flag before relying on it.
    clipped_ = false;
}

bool Graphics::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    // A frame that was only cleared has nothing on the target yet, so the clear is drawn before
    // reading.
    FlushClear();
    return FrameCapture::ReadPixels(renderer_, rgba, w, h);
}

Color Graphics::PixelAt(int x, int y) const {
    FlushClear();
    return FrameCapture::PixelAt(renderer_, x, y);
}

void Graphics::Present() {
    // The clear is drawn first so that both the kept copy and the presented frame include it, and
    // the copy is taken while the back buffer is still defined.
    FlushClear();
    if (window_ != nullptr) capture_.Keep(renderer_);
    SDL_RenderPresent(renderer_);
}

std::string Graphics::EncodePng(int w, int h, const uint8_t* rgba) {
    return PngWriter::Encode(w, h, rgba);
}

bool Graphics::SavePng(const std::string& path) {
    FlushClear();
    // A window saves its kept frame when there is one; an offscreen target still holds its pixels
    // and is read directly.
    return capture_.SavePng(renderer_, path, window_ != nullptr);
}

}  // namespace fg
