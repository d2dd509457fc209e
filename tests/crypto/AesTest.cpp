/*
 * Checks the AES-128 helpers against known answers: one raw block encryption, and CCM sealing and
 * opening over three vectors with different nonce, associated-data and tag lengths. Each helper
 * returns something that tests false on failure, so every result is asserted before it is
 * dereferenced. Results are compared as the lowercase hex that toHex gives. The rejection test
 * reuses the third vector: any changed input, or any size outside the allowed shapes, must make
 * the helper fail instead of producing output.
 */
#include "platform/crypto/Aes.h"

#include <gtest/gtest.h>

namespace {

// Keeps every vector readable as hex text; fromHex gives the raw bytes the helpers take.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(Aes, EcbBlockMatchesPublishedVectorWithoutPadding)
{
    // AES-128 known answer: key 00..0f, plaintext 00112233..ff.
    const auto out = crypto::aes128EncryptBlock(hex("000102030405060708090a0b0c0d0e0f"),
                                                hex("00112233445566778899aabbccddeeff"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->toHex(), "69c4e0d86a7b0430d8cdb78070b4c55a");  // 16 bytes, not 32

    // A two-byte key and a 15-byte block are both refused rather than padded or extended.
    EXPECT_FALSE(crypto::aes128EncryptBlock(hex("0001"), QByteArray(16, '\0')));
    EXPECT_FALSE(crypto::aes128EncryptBlock(QByteArray(16, '\0'), QByteArray(15, '\0')));
}

// sealed is as long as the plaintext plus tagLength: 4 + 4 = 8 bytes in the first vector, 24 + 8 =
// 32 in the third.
struct CcmVector {
    const char* nonce;
    const char* associatedData;
    const char* plaintext;
    int tagLength;
    const char* sealed;
};

// The worked examples of the CCM recommendation, key 40..4f: short and 12-byte nonces, tags
// of 4, 6 and 8 bytes.
const CcmVector kCcmVectors[] = {
    {"10111213141516", "0001020304050607", "20212223", 4, "7162015b4dac255d"},
    {"1011121314151617", "000102030405060708090a0b0c0d0e0f", "202122232425262728292a2b2c2d2e2f", 6,
     "d2a1f0e051ea5f62081a7792073d593d1fc64fbfaccd"},
    {"101112131415161718191a1b", "000102030405060708090a0b0c0d0e0f10111213",
     "202122232425262728292a2b2c2d2e2f3031323334353637", 8,
     "e3b201a9f5b71a7a9b1ceaeccd97e70b6176aad9a4428aa5484392fbc1b09951"},
};

TEST(Aes, CcmSealsAndOpensPublishedVectors)
{
    const QByteArray key = hex("404142434445464748494a4b4c4d4e4f");
    for (const auto& v : kCcmVectors) {
        SCOPED_TRACE(v.sealed);
        const auto sealed = crypto::aes128CcmSeal(key, hex(v.nonce), hex(v.associatedData), hex(v.plaintext), v.tagLength);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed->toHex(), v.sealed);
        const auto opened = crypto::aes128CcmOpen(key, hex(v.nonce), hex(v.associatedData), hex(v.sealed), v.tagLength);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->toHex(), v.plaintext);
    }
}

TEST(Aes, CcmRefusesAnyTamperingAndBadShapes)
{
    const QByteArray key = hex("404142434445464748494a4b4c4d4e4f");
    const auto& v = kCcmVectors[2];
    const QByteArray sealed = hex(v.sealed);
    // One flipped bit anywhere: ciphertext, tag; or another nonce, associated data or key.
    for (int i = 0; i < sealed.size(); ++i) {
        QByteArray bad = sealed;
        bad[i] = char(bad[i] ^ 0x01);
        EXPECT_FALSE(crypto::aes128CcmOpen(key, hex(v.nonce), hex(v.associatedData), bad, 8)) << i;
    }
    QByteArray otherNonce = hex(v.nonce);
    otherNonce[0] = 0;
    EXPECT_FALSE(crypto::aes128CcmOpen(key, otherNonce, hex(v.associatedData), sealed, 8));
    EXPECT_FALSE(crypto::aes128CcmOpen(key, hex(v.nonce), hex("00"), sealed, 8));
    QByteArray otherKey = key;
    otherKey[15] = 0;
    EXPECT_FALSE(crypto::aes128CcmOpen(otherKey, hex(v.nonce), hex(v.associatedData), sealed, 8));
    // Truncated to less than a tag, a wrong tag length, a bad key or nonce size.
    EXPECT_FALSE(crypto::aes128CcmOpen(key, hex(v.nonce), hex(v.associatedData), sealed.left(3), 4));
    // The bytes are intact, but they were sealed with an 8-byte tag, so opening them with tag
    // length 4 must still fail.
    EXPECT_FALSE(crypto::aes128CcmOpen(key, hex(v.nonce), hex(v.associatedData), sealed, 4));
    EXPECT_FALSE(crypto::aes128CcmSeal(key.left(8), hex(v.nonce), {}, hex(v.plaintext), 4));
    EXPECT_FALSE(crypto::aes128CcmSeal(key, hex("0102"), {}, hex(v.plaintext), 4));
    // Tag length 5 is odd, and CCM allows only even tag lengths from 4 to 16.
    EXPECT_FALSE(crypto::aes128CcmSeal(key, hex(v.nonce), {}, hex(v.plaintext), 5));
}

} // namespace
