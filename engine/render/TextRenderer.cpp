#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>

#include "engine/platform/Log.h"

namespace fg {
namespace {

constexpr FcChar32 kCjkProbe = 0x4E2D;  // 中

}  // namespace

TextRenderer::FontChoice TextRenderer::FindCjkFont() {
    FontChoice choice;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return choice;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (pattern != nullptr) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match != nullptr) {
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                choice.path = reinterpret_cast<const char*>(file);
                if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) choice.index = index;
                choice.coversCjk = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                                   FcCharSetHasChar(charset, kCjkProbe);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return choice;
}

TextRenderer::TextRenderer(const std::string& fallbackFontPath, size_t cacheCapacity)
    : capacity_(cacheCapacity > 0 ? cacheCapacity : 1) {
    if (TTF_Init() != 0) {
        log::Error("text: SDL_ttf cannot start: {}", TTF_GetError());
        return;
    }
    FontChoice found = FindCjkFont();
    // A font_path that is set is checked even when fontconfig has a font, so a wrong setting is told once.
    FontChoice fallback;
    if (!fallbackFontPath.empty()) {
        TTF_Font* probe = TTF_OpenFont(fallbackFontPath.c_str(), 16);
        if (probe == nullptr) {
            log::Error("text: font_path '{}' cannot be opened ({}); it is not used", fallbackFontPath,
                       TTF_GetError());
        } else {
            fallback = {fallbackFontPath, 0, TTF_GlyphIsProvided32(probe, kCjkProbe) != 0};
            TTF_CloseFont(probe);
        }
    }
    if (!found.path.empty() && found.coversCjk)
        font_ = found;
    else if (!fallback.path.empty())
        font_ = fallback;
    if (font_.path.empty() && !found.path.empty()) font_ = found;  // Latin text at least
    if (font_.path.empty()) {
        log::Error("text: no font found (install fonts-wqy-microhei or set font_path)");
    } else if (!font_.coversCjk) {
        log::Error("text: font '{}' has no Chinese glyphs (install fonts-wqy-microhei or set font_path)",
                   font_.path);
    } else {
        log::Info("text: font {} (face {})", font_.path, font_.index);
    }
}

TextRenderer::~TextRenderer() {
    ClearCache();
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int size) {
    if (font_.path.empty()) return nullptr;
    size = std::max(1, size);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(font_.path.c_str(), size, font_.index);
    if (font == nullptr) log::Error("text: cannot open '{}' at {} px: {}", font_.path, size, TTF_GetError());
    fonts_[size] = font;
    return font;
}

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
    if (wrap > 0 || utf8.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, style.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                      : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_LEFT);
        surface =
            TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrap)));
    } else {
        surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    }
    if (surface == nullptr) log::Error("text: cannot render \"{}\": {}", utf8, TTF_GetError());
    return surface;
}

const TextRenderer::Entry* TextRenderer::Cached(Graphics& g, const std::string& utf8,
                                                const TextStyle& style) {
    if (graphics_ != &g || graphicsAlive_.expired()) {
        ClearCache();
        graphics_ = &g;
        graphicsAlive_ = g.AliveToken();
    }
    std::string key = Key(utf8, style);
    if (auto it = index_.find(key); it != index_.end()) {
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
    if (e.texture < 0) return nullptr;
    lru_.push_front(std::move(e));
    index_[lru_.front().key] = lru_.begin();
    Evict();
    return &lru_.front();
}

void TextRenderer::Evict() {
    while (lru_.size() > capacity_) {
        Entry& last = lru_.back();
        if (!graphicsAlive_.expired() && graphics_) graphics_->DestroyTexture(last.texture);
        index_.erase(last.key);
        lru_.pop_back();
    }
}

void TextRenderer::SetCacheCapacity(size_t entries) {
    capacity_ = entries > 0 ? entries : 1;
    Evict();
}

void TextRenderer::ClearCache() {
    if (!graphicsAlive_.expired() && graphics_)
        for (const Entry& e : lru_) graphics_->DestroyTexture(e.texture);
    lru_.clear();
    index_.clear();
}

void TextRenderer::Draw(Graphics& g, const std::string& utf8, const ScreenRect& box, const TextStyle& style,
                        int valign) {
    if (utf8.empty() || style.color.a <= 0) return;
    const Entry* e = Cached(g, utf8, style);
    if (e == nullptr) return;
    float x = box.x, y = box.y;
    if (style.align == 1)
        x += (box.w - e->w) * 0.5f;
    else if (style.align == 2)
        x += box.w - e->w;
    if (valign == 1)
        y += (box.h - e->h) * 0.5f;
    else if (valign == 2)
        y += box.h - e->h;
    ScreenRect dst{std::round(x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)};
    g.DrawTexture(e->texture, dst, style.color);
}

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
        SDL_Surface* surface = RenderSurface(utf8, style);
        if (surface == nullptr) return {};
        size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
    }
    if (measured_.size() > 4 * capacity_) measured_.clear();
    measured_[key] = size;
    return size;
}

}  // namespace fg
