#pragma once
// Base64 (standard alphabet, with '=' padding) on OpenSSL.
#include <string>
#include <string_view>

namespace fg {

// The Base64 text of `bytes`, with padding and no line breaks.
std::string Base64Encode(std::string_view bytes);

// The bytes of `text`. Whitespace before and after is ignored; anything else must be padded
// Base64: a multiple of 4 characters of the standard alphabet with at most two '=' at the end. Bad input
// gives an empty result, `*ok` false and one error line, never part of a result. Empty text decodes to
// nothing with `*ok` true.
std::string Base64Decode(std::string_view text, bool* ok = nullptr);

}  // namespace fg
