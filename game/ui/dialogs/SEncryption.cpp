/*
 * Turns Base64 text enciphered with AES-256 in ECB mode back into plain text. DecryptString checks
 * the key and input, decodes, deciphers, and finally accepts the result only if IsPrintableUtf8
 * does, which catches output that deciphered to noise. Each failure logs a line and gives nullopt.
 */
#include "game/ui/dialogs/SEncryption.h"

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/platform/Log.h"

namespace ferngrit {

bool SEncryption::IsPrintableUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Tab, line feed and carriage return are the only control characters let through.
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return false;
            ++i;
            continue;
        }
        // The lead byte gives the length: 0xC3 means two bytes, and a stray continuation byte such
        // as 0x80 gives 0 and fails.
        size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
        for (size_t k = 1; k < len; ++k) {
            auto n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not UTF-8.
        const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes 0xC0 0x80 give 0, below the two-byte minimum of 0x80, and are refused.
        if (cp < least[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> SEncryption::DecryptString(std::string_view data) const {
    if (keyArray.empty() || data.empty()) {
        fg::log::Error("SEncryption: no cipher key or no text to decipher");
        return std::nullopt;
    }
    if (keyArray.size() != 32) {
        fg::log::Error("SEncryption: the cipher key has {} bytes, not 32", keyArray.size());
        return std::nullopt;
    }
    bool ok = false;
    std::string bytes = fg::Base64Decode(data, &ok);
    if (!ok || bytes.empty()) {
        fg::log::Error("SEncryption: the text is not Base64");
        return std::nullopt;
    }
    std::string plain = fg::Aes256EcbDecrypt(bytes, keyArray, &ok);
    if (!ok || !IsPrintableUtf8(plain)) {
        fg::log::Error("SEncryption: the text does not decipher with this key");
        return std::nullopt;
    }
    return plain;
}

}  // namespace ferngrit
