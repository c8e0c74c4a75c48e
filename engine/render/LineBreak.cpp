/*
 * Wraps UTF-8 text to a width given in whatever unit the caller's measure function returns. Text
 * is split at its newlines, each paragraph is decoded into code points, and these are grouped into
 * pieces that must stay together. Lines are then filled greedily, piece by piece. Break rules look
 * only at neighbouring code points, while output is built from the original bytes.
 */
#include "engine/render/LineBreak.h"

namespace fg {
namespace {

// One code point and its bytes.
struct Glyph {
    char32_t cp = 0;
    std::string bytes;
};

std::vector<Glyph> Decode(const std::string& s) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; a stray continuation byte counts as
        // a single-byte glyph.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the string is taken byte by byte, which keeps the reads
        // below in bounds.
        if (i + n > s.size()) n = 1;
        // Keeps the lead byte's payload bits: for n = 3 the mask is 0xFF >> 4 = 0x0F.
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({cp, s.substr(i, n)});
        i += n;
    }
    return out;
}

bool Closing(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'）':
        case U'、':
        case U'：':
        case U'；':
        case U'”':
        case U'’':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'…':
        case U'～':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U')':
        case U':':
        case U';':
        case U'%':
            return true;
        default:
            return false;
    }
}

bool Opening(char32_t c) {
    switch (c) {
        case U'（':
        case U'“':
        case U'‘':
        case U'「':
        case U'『':
        case U'《':
        case U'〈':
        case U'【':
        case U'(':
            return true;
        default:
            return false;
    }
}

// Chinese and other wide characters: each may stand at a line's end or start.
bool Wide(char32_t c) {
    return c >= 0x2E80;
}

bool Space(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Whether a line may break between a and b.
bool BreakBetween(char32_t a, char32_t b) {
    // These bans come first, so they win even beside a wide character. Spaces therefore stay at
    // the end of the preceding piece: "ab cd" gives "ab " and "cd".
    if (Space(b) || Closing(b) || Opening(a)) return false;
    if (Space(a)) return true;
    return Wide(a) || Wide(b);
}

std::string TrimEnd(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

std::vector<std::string> BreakLines(const std::string& utf8, float width,
                                    const std::function<float(const std::string&)>& measure) {
    std::vector<Glyph> glyphs = Decode(utf8);
    // The pieces between break places.
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0 && BreakBetween(glyphs[i - 1].cp, glyphs[i].cp)) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += glyphs[i].bytes;
    }
    if (!piece.empty()) pieces.push_back(piece);

    std::vector<std::string> lines;
    std::string line;
    for (const std::string& p : pieces) {
        // Measured without trailing spaces, so a space at the line's end never forces a wrap. An
        // empty line accepts any piece, so one wider than the width overflows on its own line.
        if (line.empty() || measure(TrimEnd(line + p)) <= width) {
            line += p;
            continue;
        }
        lines.push_back(TrimEnd(line));
        line = p;
    }
    // Empty input still yields one empty line.
    if (!line.empty() || lines.empty()) lines.push_back(TrimEnd(line));
    return lines;
}

std::string BreakText(const std::string& utf8, float width,
                      const std::function<float(const std::string&)>& measure) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string paragraph =
            utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string> lines = BreakLines(paragraph, width, measure);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) out += '\n';
            out += lines[i];
        }
        if (end == std::string::npos) break;
        // Puts back the newline found, so blank lines and a trailing newline survive.
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace fg
