#pragma once
// The block cipher under Aes.h, with padding optional (for known-answer checks). Not for game code.
#include <optional>
#include <string>
#include <string_view>

namespace fg::detail {

// Encrypts or decrypts `input` with AES-256-ECB. Without padding the input must be a multiple of 16 bytes.
// Nothing on any failure, with the reason in `error`; logs nothing.
std::optional<std::string> Aes256Ecb(bool encrypt, std::string_view input, std::string_view key, bool padding,
                                     std::string* error);

}  // namespace fg::detail
