#pragma once
// Text in English and Chinese through SDL2_ttf, with one CJK-capable font, the first of: the font bundled
// with the assets (read through the asset source, so it works from an APK too), the font_path setting, the
// system's font for ":lang=zh-cn" (fontconfig, on desktops built with it). Rendered text is kept as
// textures keyed by (text, size, wrap width, alignment) with an LRU bound; it is rendered white and tinted
// when drawn, so a change of colour (a fade, a flash) costs no new rendering.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Graphics.h"

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace fg {

struct TextStyle {
    int size = 32;  // pixels
    Color color;
    int align = 0;        // 0 left, 1 centre, 2 right
    float wrapWidth = 0;  // pixels; 0: lines break only at '\n'
};

class TextRenderer {
  public:
    struct FontChoice {
        std::string path;  // a file, or the bundled font's asset path
        int index = 0;
        bool coversCjk = false;
        std::shared_ptr<const std::string> bytes;  // the font file in memory (the bundled font)
    };
    // Asks the system (fontconfig) for a Chinese font; an empty path when it has none or the build has
    // no lookup.
    static FontChoice FindCjkFont();

    struct Fonts {
        std::shared_ptr<const std::string> bundled;  // the bundled font's bytes; null: none
        std::string bundledName;                     // its asset path, for log lines
        std::string fallbackPath;                    // the font_path setting
        bool systemLookup = true;                    // ask fontconfig last (when the build has it)
    };
    explicit TextRenderer(Fonts fonts, size_t cacheCapacity = 256);
    // No bundled font: `fallbackFontPath` (the font_path setting), then the system's.
    explicit TextRenderer(const std::string& fallbackFontPath = "", size_t cacheCapacity = 256);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool HasFont() const { return !font_.path.empty(); }
    bool HasCjk() const { return font_.coversCjk; }
    const std::string& FontPath() const { return font_.path; }

    // Draws the text inside `box` by the style's alignment; valign 0 top, 1 middle, 2 bottom. Text wider
    // than the box is not clipped.
    void Draw(Graphics& g, const std::string& utf8, const ScreenRect& box, const TextStyle& style,
              int valign);
    // Size in pixels of the text as Draw would draw it.
    Vec2 Measure(const std::string& utf8, const TextStyle& style);

    // Texts rendered to textures so far (cache misses).
    int RenderCount() const { return renders_; }
    size_t CacheSize() const { return lru_.size(); }
    void SetCacheCapacity(size_t entries);
    // Frees every cached texture.
    void ClearCache();

  private:
    struct Entry {
        std::string key;
        int texture = -1;
        int w = 0, h = 0;
    };
    TTF_Font* Font(int size);
    static std::string Key(const std::string& utf8, const TextStyle& style);
    // Renders white text; null on failure (logged).
    SDL_Surface* RenderSurface(const std::string& utf8, const TextStyle& style);
    const Entry* Cached(Graphics& g, const std::string& utf8, const TextStyle& style);
    void Evict();

    FontChoice font_;
    std::map<int, TTF_Font*> fonts_;
    size_t capacity_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    Graphics* graphics_ = nullptr;
    std::weak_ptr<const bool> graphicsAlive_;
    std::unordered_map<std::string, Vec2> measured_;
    int renders_ = 0;
    bool reportedNoFont_ = false;
};

}  // namespace fg
