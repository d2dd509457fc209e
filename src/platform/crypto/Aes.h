#pragma once

#include <QByteArray>

#include <optional>

namespace crypto {

// AES-128 over OpenSSL's EVP interface. Keys are 16 bytes; anything else fails (nothing is
// returned), as does a library error. No call keeps state between calls.

// One 16-byte block in ECB mode, padding off (with padding on, one block would come out as 32
// bytes).
std::optional<QByteArray> aes128EncryptBlock(const QByteArray& key, const QByteArray& block);

// CCM sealing: the ciphertext (as long as the plaintext) followed by the tag. The nonce is 7 to
// 13 bytes, the tag 4, 6, 8, 10, 12, 14 or 16 bytes.
std::optional<QByteArray> aes128CcmSeal(const QByteArray& key, const QByteArray& nonce,
                                        const QByteArray& associatedData,
                                        const QByteArray& plaintext, int tagLength);

// CCM opening of ciphertext + tag. A tag that does not verify yields nothing: no byte of the
// plaintext leaves this function unless the whole message is authentic.
std::optional<QByteArray> aes128CcmOpen(const QByteArray& key, const QByteArray& nonce,
                                        const QByteArray& associatedData, const QByteArray& sealed,
                                        int tagLength);

} // namespace crypto
