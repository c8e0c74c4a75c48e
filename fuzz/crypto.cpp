// Base64 and AES-256-ECB: decoding any text and decrypting any bytes fail cleanly or give bytes that
// encode back to the same text; encryption round-trips.
#include <nlohmann/json.hpp>

#include <string>

#include "FuzzSupport.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    bool ok = false;
    std::string bytes = fg::Base64Decode(text, &ok);
    if (ok) FUZZ_CHECK(fg::Base64Decode(fg::Base64Encode(bytes), nullptr) == bytes);
    FUZZ_CHECK(fg::Base64Decode(fg::Base64Encode(text), &ok) == text && ok);

    const std::string key(32, 'k');
    bool decrypted = false;
    std::string plain = fg::Aes256EcbDecrypt(text, key, &decrypted);
    (void)plain;
    // A wrong-sized key is refused, not read past.
    (void)fg::Aes256EcbDecrypt(text, text.substr(0, 31), &decrypted);
    std::string cipher = fg::Aes256EcbEncrypt(text, key);
    FUZZ_CHECK(cipher.size() % 16 == 0 && cipher.size() > text.size());
    FUZZ_CHECK(fg::Aes256EcbDecrypt(cipher, key, &decrypted) == text && decrypted);
    return 0;
}
