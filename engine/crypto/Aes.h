#pragma once
// AES-256 in ECB mode with PKCS7 padding, on OpenSSL EVP.
//
// ECB leaks which blocks are equal and the padding is no integrity check (a wrong key does not always fail).
// Use it only where the stored format requires it.
#include <string>
#include <string_view>

namespace fg {

// The ciphertext of `plain` (a multiple of 16 bytes, at least 16). `key` must be exactly 32 bytes; any other
// key is logged and gives an empty result.
std::string Aes256EcbEncrypt(std::string_view plain, std::string_view key);

// The plaintext of `cipher`. A key that is not 32 bytes, a ciphertext that is not a positive multiple of 16
// bytes, or bad padding: one error line, an empty result and `*ok` false.
std::string Aes256EcbDecrypt(std::string_view cipher, std::string_view key, bool* ok = nullptr);

}  // namespace fg
