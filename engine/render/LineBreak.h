#pragma once
// Where wrapped text breaks: after spaces and between Chinese characters, never inside a Latin run
// ("A/D", "W/S"), never before closing punctuation ("，", "。", "）"...) nor after opening punctuation.
#include <functional>
#include <string>
#include <vector>

namespace fg {

// The lines of one paragraph (no '\n') no wider than `width` by `measure`, breaking greedily at the
// places above. A piece that cannot break and is wider than `width` gets a line of its own.
std::vector<std::string> BreakLines(const std::string& utf8, float width,
                                    const std::function<float(const std::string&)>& measure);

// The whole text with its lines broken as above and joined by '\n'; its own '\n's are kept.
std::string BreakText(const std::string& utf8, float width,
                      const std::function<float(const std::string&)>& measure);

}  // namespace fg
