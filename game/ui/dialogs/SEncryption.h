#pragma once
// Deciphers the game's stored texts: Base64, then AES-256 in ECB mode with PKCS7 padding, then UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace ferngrit {

class SEncryption {
  public:
    // `key`: the cipher key's bytes (32 ASCII digits).
    explicit SEncryption(std::string key) : keyArray(std::move(key)) {}

    // The plain text of `data`, or nothing (one error line) when the key or the text is missing or wrong.
    // The padding is no integrity check, so a result must also be printable UTF-8 to count.
    std::optional<std::string> DecryptString(std::string_view data) const;

    // Whether `text` is valid UTF-8 with no control characters other than tab and line breaks.
    static bool IsPrintableUtf8(std::string_view text);

    std::string keyArray;
};

}  // namespace ferngrit
