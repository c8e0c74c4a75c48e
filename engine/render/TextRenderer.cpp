/*
 * Renders text in white to textures and tints them when drawing, with a least-recently-used cache
 * in between. The constructor settles on one font, and Font opens it once per pixel size. Draw
 * goes through Cached, which renders on a miss and evicts the oldest entries; Measure reuses
 * cached sizes or keeps its own. The cached textures belong to one Graphics, so the cache is
 * dropped when another is passed in or the old one is gone.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/render/LineBreak.h"
#include "engine/render/SystemFont.h"

namespace fg {
namespace {

// One common character stands in for the whole script when a font's coverage is tested.
constexpr Uint32 kCjkProbe = 0x4E2D;  // 中

// Opens the choice at `size`: from memory when it has bytes, else from its file.
TTF_Font* OpenFont(const TextRenderer::FontChoice& choice, int size) {
    if (choice.bytes) {
        // SDL reads straight from these bytes and does not copy them, so they must outlive the
        // opened font. The 1 below makes the font close the stream itself, also when opening
        // fails.
        SDL_RWops* rw = SDL_RWFromConstMem(choice.bytes->data(), static_cast<int>(choice.bytes->size()));
        return rw == nullptr ? nullptr : TTF_OpenFontIndexRW(rw, 1, size, choice.index);
    }
    return TTF_OpenFontIndex(choice.path.c_str(), size, choice.index);
}

// Whether the font opens, and whether it has Chinese glyphs.
std::optional<bool> Probe(const TextRenderer::FontChoice& choice) {
    // The size does not matter here; the font is opened just to ask for a glyph and closed again.
    TTF_Font* probe = OpenFont(choice, 16);
    // Three outcomes: nothing when the font does not open, false when it opens without the glyph,
    // true when it has it.
    if (probe == nullptr) return std::nullopt;
    bool cjk = TTF_GlyphIsProvided32(probe, kCjkProbe) != 0;
    TTF_CloseFont(probe);
    return cjk;
}

}  // namespace

// Without a match the path stays empty, which callers take as no font.
TextRenderer::FontChoice TextRenderer::FindCjkFont() {
    FontChoice choice;
    if (auto found = FindSystemCjkFont()) {
        choice.path = found->path;
        choice.index = found->index;
        choice.coversCjk = found->coversCjk;
    }
    return choice;
}

// No bundled font here: the given path is tried first, then the system's font.
TextRenderer::TextRenderer(const std::string& fallbackFontPath, size_t cacheCapacity)
    : TextRenderer(Fonts{nullptr, "", fallbackFontPath, true}, cacheCapacity) {}

// Tries the bundled font, then font_path, then the system's font, and stops at the first one with
// Chinese glyphs. Failing that, the first font that opened at all is used.
TextRenderer::TextRenderer(Fonts fonts, size_t cacheCapacity)
    : capacity_(cacheCapacity > 0 ? cacheCapacity : 1) {
    // On this early return font_ keeps an empty path, so Font gives null and text is skipped
    // rather than drawn.
    if (TTF_Init() != 0) {
        log::Error("text: SDL_ttf cannot start: {}", TTF_GetError());
        return;
    }
    FontChoice latinOnly;  // a font without Chinese glyphs, kept in case nothing better turns up
    // True means the choice was accepted into font_ and the search is over. False covers both a
    // font that does not open and one without Chinese glyphs, which is put aside in latinOnly.
    auto consider = [&](FontChoice choice, const char* what) {
        std::optional<bool> cjk = Probe(choice);
        if (!cjk) {
            // A missing font_path is the user's setting; a broken bundled font is a fault of the build.
            if (choice.bytes)
                log::Error("text: {} '{}' cannot be opened: {}", what, choice.path, TTF_GetError());
            else
                log::Warn("text: {} '{}' cannot be opened: {}", what, choice.path, TTF_GetError());
            return false;
        }
        // The probe's answer replaces whatever the choice claimed about its coverage.
        choice.coversCjk = *cjk;
        if (choice.coversCjk) {
            font_ = std::move(choice);
            return true;
        }
        // The first such font is kept, so the order of the search also ranks the fallbacks.
        if (latinOnly.path.empty()) latinOnly = std::move(choice);
        return false;
    };
    bool found = false;
    if (fonts.bundled) found = consider({fonts.bundledName, 0, false, fonts.bundled}, "the bundled font");
    if (!fonts.fallbackPath.empty()) {
        FontChoice setting{fonts.fallbackPath, 0, false, nullptr};
        if (!found)
            found = consider(setting, "font_path");
        else if (!Probe(setting))  // unused, but a wrong setting is told once
            log::Warn("text: font_path '{}' cannot be opened: {}", fonts.fallbackPath, TTF_GetError());
    }
    if (!found && fonts.systemLookup) {
        FontChoice system = FindCjkFont();
        if (!system.path.empty()) found = consider(system, "the system font");
    }
    // If nothing opened, latinOnly is still empty and the check below reports that there is no
    // font.
    if (!found) font_ = latinOnly;  // Latin text at least
    if (font_.path.empty()) {
        log::Error("text: no font found (the bundled font is missing from the assets; set font_path)");
    } else if (!font_.coversCjk) {
        log::Error("text: font '{}' has no Chinese glyphs (set font_path to a font that has)", font_.path);
    } else {
        log::Info("text: font {} (face {}{})", font_.path, font_.index, font_.bytes ? ", bundled" : "");
    }
}

// The order matters: textures go first, then the fonts, and SDL_ttf is shut down last because
// fonts cannot be closed after it has quit.
TextRenderer::~TextRenderer() {
    ClearCache();
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

// Opens the chosen font at a pixel size on first use and keeps it until the destructor. Sizes
// below 1 are raised to 1.
TTF_Font* TextRenderer::Font(int size) {
    if (font_.path.empty()) return nullptr;
    size = std::max(1, size);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = OpenFont(font_, size);
    if (font == nullptr) log::Error("text: cannot open '{}' at {} px: {}", font_.path, size, TTF_GetError());
    // A failed open is stored as null too, so the same size is not tried and logged again on each
    // draw.
    fonts_[size] = font;
    return font;
}

// Holds what changes the rendered pixels; colour is left out because it is applied when drawing.
// Size 24, wrap 199.6, align 1 and "Hi" give "24|200|1|Hi". The text comes last, so a '|' inside
// it cannot be mistaken for a separator.
std::string TextRenderer::Key(const std::string& utf8, const TextStyle& style) {
    std::string key = std::to_string(style.size);
    key += '|';
    key += std::to_string(static_cast<int>(std::lround(style.wrapWidth)));
    key += '|';
    key += std::to_string(style.align);
    key += '|';
    key += utf8;
    return key;
}

// The caller owns the returned surface and must free it. Null means there is no font or the
// rendering failed; the missing font is logged just once.
SDL_Surface* TextRenderer::RenderSurface(const std::string& utf8, const TextStyle& style) {
    TTF_Font* font = Font(style.size);
    if (font == nullptr) {
        if (!reportedNoFont_) log::Error("text: nothing drawn: no font");
        reportedNoFont_ = true;
        return nullptr;
    }
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    int wrap = static_cast<int>(std::lround(style.wrapWidth));
    // A line feed needs the wrapped call even without a wrap width, since the plain one renders a
    // single line.
    if (wrap > 0 || utf8.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, style.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                      : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_LEFT);
        // Lines are broken here (the font's own wrap splits "A/D" and starts lines with "，"); the font
        // then only breaks at the '\n's.
        std::string broken = utf8;
        if (wrap > 0)
            broken = BreakText(utf8, static_cast<float>(wrap), [font](const std::string& line) {
                // BreakText measures candidate lines with the same font that renders them; a line
                // that cannot be measured counts as 0 wide.
                int w = 0, h = 0;
                return TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
            });
        surface = TTF_RenderUTF8_Blended_Wrapped(font, broken.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    }
    if (surface == nullptr) log::Error("text: cannot render \"{}\": {}", utf8, TTF_GetError());
    return surface;
}

// Returns the entry for this text and style, rendering it on a miss. The pointer is good until the
// entry is evicted or the cache cleared, so use it before the next call.
const TextRenderer::Entry* TextRenderer::Cached(Graphics& g, const std::string& utf8,
                                                const TextStyle& style) {
    // The address alone is not enough: a new Graphics may sit where a destroyed one was, and the
    // expired token tells them apart.
    if (graphics_ != &g || graphicsAlive_.expired()) {
        ClearCache();
        graphics_ = &g;
        graphicsAlive_ = g.AliveToken();
    }
    std::string key = Key(utf8, style);
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the entry to the front without copying it, and the iterators held in
        // index_ stay valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return &lru_.front();
    }
    SDL_Surface* surface = RenderSurface(utf8, style);
    if (surface == nullptr) return nullptr;
    ++renders_;
    Entry e;
    e.key = key;
    e.w = surface->w;
    e.h = surface->h;
    e.texture = g.CreateTextureFromSurface(surface, "text");
    SDL_FreeSurface(surface);
    // Nothing is cached on failure, so the next draw tries again.
    if (e.texture < 0) return nullptr;
    lru_.push_front(std::move(e));
    index_[lru_.front().key] = lru_.begin();
    // The new entry is at the front and the capacity is at least 1, so it survives this eviction.
    Evict();
    return &lru_.front();
}

// Drops entries from the back, the least recently used end, until the cache fits.
void TextRenderer::Evict() {
    while (lru_.size() > capacity_) {
        Entry& last = lru_.back();
        // Textures are released only while their Graphics lives. The index entry goes before the
        // list entry because its key is read from there.
        if (!graphicsAlive_.expired() && graphics_) graphics_->DestroyTexture(last.texture);
        index_.erase(last.key);
        lru_.pop_back();
    }
}

// Zero is raised to 1, which Cached relies on; a smaller capacity takes effect at once.
void TextRenderer::SetCacheCapacity(size_t entries) {
    capacity_ = entries > 0 ? entries : 1;
    Evict();
}

// Measured sizes are kept, as they depend on the font and not on any Graphics.
void TextRenderer::ClearCache() {
    if (!graphicsAlive_.expired() && graphics_)
        for (const Entry& e : lru_) graphics_->DestroyTexture(e.texture);
    lru_.clear();
    index_.clear();
}

// Places the text in the box: align and valign of 1 centre it, 2 puts it at the right or bottom
// edge, other values leave it at the left or top. Text larger than the box is not clipped here;
// centred text sticks out on both sides.
void TextRenderer::Draw(Graphics& g, const std::string& utf8, const ScreenRect& box, const TextStyle& style,
                        int valign) {
    if (utf8.empty() || style.color.a <= 0) return;
    const Entry* e = Cached(g, utf8, style);
    if (e == nullptr) return;
    float x = box.x, y = box.y;
    // A box at x 10, 100 wide, with text 40 wide starts the text at 40.
    if (style.align == 1)
        x += (box.w - e->w) * 0.5f;
    else if (style.align == 2)
        x += box.w - e->w;
    if (valign == 1)
        y += (box.h - e->h) * 0.5f;
    else if (valign == 2)
        y += box.h - e->h;
    // Whole pixels keep the glyphs sharp; centring could otherwise end on half a pixel.
    ScreenRect dst{std::round(x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)};
    g.DrawTexture(e->texture, dst, style.color);
}

// Works without a Graphics. It looks first among the cached textures, without changing their order
// of use, then among the sizes measured before. Empty text and failures give a zero size, and
// failures are not remembered.
Vec2 TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    std::string key = Key(utf8, style);
    if (auto it = index_.find(key); it != index_.end())
        return {static_cast<float>(it->second->w), static_cast<float>(it->second->h)};
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    Vec2 size;
    bool wrapped = style.wrapWidth >= 1 || utf8.find('\n') != std::string::npos;
    if (!wrapped) {
        TTF_Font* font = Font(style.size);
        int w = 0, h = 0;
        if (font == nullptr || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return {};
        size = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        // Text with several lines is rendered and thrown away, so the measured size comes from the
        // same line breaking as the drawing.
        SDL_Surface* surface = RenderSurface(utf8, style);
        if (surface == nullptr) return {};
        size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
    }
    // The sizes have no order of use, so the whole table is emptied once it passes four times the
    // capacity: with 100 entries allowed, at 401.
    if (measured_.size() > 4 * capacity_) measured_.clear();
    measured_[key] = size;
    return size;
}

}  // namespace fg
