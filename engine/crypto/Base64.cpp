/*
 * Converts between bytes and Base64 text with OpenSSL's block functions. The decoder checks
 * length, padding and alphabet itself before calling OpenSSL, then cuts off the bytes that stand
 * for padding.
 */
#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <climits>

#include "engine/platform/Log.h"

namespace fg {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The shared failure exit: it overwrites the true that Base64Decode stores in `ok` at its start.
std::string Fail(bool* ok, std::string_view why, size_t length) {
    log::Error("base64: cannot decode {} characters: {}", length, why);
    if (ok) *ok = false;
    return {};
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    // Four characters come out for every three bytes, so this bound keeps the encoded length
    // within int.
    if (bytes.size() > static_cast<size_t>(INT_MAX / 4 * 3)) {
        log::Error("base64: {} bytes are too many to encode", bytes.size());
        return {};
    }
    // The extra byte holds the NUL that EVP_EncodeBlock writes after the text. Four bytes need 4 *
    // 2 + 1 = 9 here, and the resize below leaves 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Base64Decode(std::string_view text, bool* ok) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (ok) *ok = true;
    if (text.empty()) return {};
    if (text.size() % 4 != 0) return Fail(ok, "the length is not a multiple of 4", text.size());
    if (text.size() > static_cast<size_t>(INT_MAX)) return Fail(ok, "too long", text.size());

    size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return Fail(ok, "more than two '='", text.size());
    // The loop stops before the trailing padding, so an '=' anywhere earlier is refused, as in
    // "A=BC".
    for (size_t i = 0; i + padding < text.size(); ++i)
        if (!IsBase64Char(text[i])) return Fail(ok, "a character outside the Base64 alphabet", text.size());

    // Room for three bytes per four characters. "TQ==" decodes to n = 3, and taking off its
    // padding of 2 leaves the single byte "M".
    std::string out(text.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < padding) return Fail(ok, "rejected by the decoder", text.size());
    // EVP_DecodeBlock counts the bytes the padding stands for.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace fg
