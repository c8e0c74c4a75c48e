/*
 * Runs AES-256-ECB through OpenSSL's EVP interface in one shot. The detail function checks sizes,
 * then sets up a context, feeds the whole input and finishes the last block, reporting failure
 * only through its return value and error text. The two public functions call it with padding on
 * and turn a failure into a log line and an empty string.
 */
#include "engine/crypto/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "engine/crypto/AesEcbDetail.h"
#include "engine/platform/Log.h"

namespace fg {
namespace detail {

std::optional<std::string> Aes256Ecb(bool encrypt, std::string_view input, std::string_view key, bool padding,
                                     std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (key.size() != 32) return fail("the key must be 32 bytes, not " + std::to_string(key.size()));
    // EVP lengths are int; the margin of 32 keeps the input plus a block of padding within range.
    if (input.size() > static_cast<size_t>(INT_MAX - 32)) return fail("the input is too long");
    if (!encrypt && (input.empty() || input.size() % 16 != 0))
        return fail("the ciphertext length " + std::to_string(input.size()) +
                    " is not a positive multiple of 16");
    if (encrypt && !padding && input.size() % 16 != 0)
        return fail("without padding the input must be a multiple of 16 bytes");

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) return fail("out of memory");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                          reinterpret_cast<const unsigned char*>(key.data()), nullptr, encrypt ? 1 : 0) != 1)
        return fail("the cipher could not be set up");
    // Set after the init call, which prepares the context, and before any data goes in.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);

    // Padding adds 1 to 16 bytes, so one extra block is always enough room.
    std::string out(input.size() + 16, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return fail("the cipher failed");
    if (EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1)
        return fail(encrypt ? "the cipher failed" : "bad padding (wrong key or damaged ciphertext)");
    // 20 bytes encrypt to 32: 16 from the update and 16 from the final call. Decrypting those
    // gives 16, then 4 once 12 padding bytes are removed.
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

}  // namespace detail

std::string Aes256EcbEncrypt(std::string_view plain, std::string_view key) {
    std::string why;
    // Even empty input encrypts to 16 bytes, so an empty result always means failure.
    if (auto out = detail::Aes256Ecb(true, plain, key, true, &why)) return std::move(*out);
    log::Error("aes: cannot encrypt {} bytes: {}", plain.size(), why);
    return {};
}

std::string Aes256EcbDecrypt(std::string_view cipher, std::string_view key, bool* ok) {
    std::string why;
    if (auto out = detail::Aes256Ecb(false, cipher, key, true, &why)) {
        // An empty plaintext is a valid result, so only this flag tells it from a failure.
        if (ok) *ok = true;
        return std::move(*out);
    }
    log::Error("aes: cannot decrypt {} bytes: {}", cipher.size(), why);
    if (ok) *ok = false;
    return {};
}

}  // namespace fg
