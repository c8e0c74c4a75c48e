/*
 * Checks AES-256 in ECB mode at two levels. The detail function, called with padding off, is held
 * to published blocks; the public encrypt and decrypt pair, which adds and removes PKCS7 padding,
 * is then compared with it and run there and back. Having the raw level at hand also lets a test
 * build ciphertext that the public decrypt must refuse. A log capture beside the calls checks that
 * good input logs no errors and that a failure logs one.
 */
#include "engine/crypto/Aes.h"

#include <gtest/gtest.h>

#include "engine/crypto/AesEcbDetail.h"
#include "engine/crypto/Base64.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

// Turns two hex digits into one byte, so "603d" gives 0x60 0x3d. An odd last digit is dropped, and
// std::stoi throws on a pair that does not start with a number.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// 32 characters, used directly as the 32 key bytes that AES-256 needs. The failure cases cut or
// lengthen it to get wrong sizes.
const std::string kKey = "01234567890123456789012345678901";

// NIST SP 800-38A, F.1.5 ECB-AES256.Encrypt.
TEST(Aes256Ecb, MatchesThePublishedKnownAnswer) {
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher = FromHex(
        "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
        "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");
    // The fourth argument is off here, so no padding is added: 64 bytes in, 64 bytes out.
    EXPECT_EQ(detail::Aes256Ecb(true, plain, key, false, nullptr), cipher);
    EXPECT_EQ(detail::Aes256Ecb(false, cipher, key, false, nullptr), plain);

    // With padding the same blocks come first and one block of padding follows.
    std::string padded = Aes256EcbEncrypt(plain, key);
    // PKCS7 pads even when the text already fills its blocks, so 64 bytes become 80.
    ASSERT_EQ(padded.size(), plain.size() + 16);
    EXPECT_EQ(padded.substr(0, cipher.size()), cipher);
    // ECB encrypts each block on its own, so the last block can be compared with a lone block of
    // sixteen 0x10 bytes, which is the padding for a full block.
    EXPECT_EQ(padded.substr(cipher.size()),
              detail::Aes256Ecb(true, std::string(16, '\x10'), key, false, nullptr));
}

TEST(Aes256Ecb, RoundTripsEveryLength) {
    log::Capture capture;
    // Lengths on and beside the 16-byte block edges, where the padding changes size.
    for (size_t n : {0, 1, 15, 16, 17, 31, 32, 33, 100}) {
        std::string plain;
        // The cast keeps the low byte, so i = 7 gives 259, stored as 3. The first byte is zero,
        // which shows that text is not cut at a zero.
        for (size_t i = 0; i < n; ++i) plain.push_back(static_cast<char>(i * 37));
        std::string cipher = Aes256EcbEncrypt(plain, kKey);
        // Rounds up to the next whole block, with a full extra block on an exact fit: 15 gives 16,
        // 16 gives 32, 0 gives 16.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        bool ok = false;
        EXPECT_EQ(Aes256EcbDecrypt(cipher, kKey, &ok), plain) << n;
        EXPECT_TRUE(ok) << n;
    }
    // Text kept as the Base64 of its ciphertext.
    const std::string text = "本游戏由 Ferngrit 团队制作。";
    bool ok = false;
    EXPECT_EQ(Aes256EcbDecrypt(Base64Decode(Base64Encode(Aes256EcbEncrypt(text, kKey))), kKey, &ok), text);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(Aes256Ecb, FailuresGiveNothingAndOneErrorLine) {
    // A last block that decrypts to a zero byte has no valid PKCS7 padding.
    const std::string badPadding = *detail::Aes256Ecb(true, std::string(16, '\0'), kKey, false, nullptr);
    const std::string good = Aes256EcbEncrypt("hello", kKey);
    struct Case {
        const char* what;
        std::string cipher;
        std::string key;
    };
    // One fault per case. "hello" encrypts to 16 bytes, so 15 of them are no whole block.
    const Case cases[] = {
        {"bad padding", badPadding, kKey},
        {"empty ciphertext", "", kKey},
        {"length not a multiple of 16", good.substr(0, 15), kKey},
        {"short key", good, kKey.substr(0, 31)},
        {"long key", good, kKey + "x"},
    };
    for (const Case& c : cases) {
        log::SetConsole(false);
        // Made anew for each case, so the count of one is that case's own.
        log::Capture capture;
        // Starts true so that the check below proves the failure cleared it.
        bool ok = true;
        EXPECT_EQ(Aes256EcbDecrypt(c.cipher, c.key, &ok), "") << c.what;
        log::SetConsole(true);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(capture.Errors().size(), 1u) << c.what;
    }
    // Keys of 0, 16 and 33 bytes. 16 would do for AES-128, but this function takes only 32.
    for (const std::string& key : {std::string(), kKey.substr(0, 16), kKey + "x"}) {
        log::SetConsole(false);
        log::Capture capture;
        EXPECT_EQ(Aes256EcbEncrypt("hello", key), "") << key.size();
        log::SetConsole(true);
        EXPECT_EQ(capture.Errors().size(), 1u) << key.size();
    }
}

}  // namespace
}  // namespace fg
