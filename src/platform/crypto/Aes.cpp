/*
 * AES-128 in ECB (one block) and CCM over OpenSSL, each call building and freeing its own cipher
 * context. Sealing and opening share validCcmShape() for the sizes and beginCcm() for the set-up
 * OpenSSL needs, then differ only in whether the tag is read out after the data or handed in
 * before it.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>

namespace crypto {

namespace {

constexpr int kKeyLength = 16;
constexpr int kBlockLength = 16;

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const unsigned char* bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

bool validCcmShape(const QByteArray& key, const QByteArray& nonce, int tagLength)
{
    // Nonce of 7 to 13 bytes and an even tag of 4 to 16 bytes, as CCM allows; a 13-byte nonce
    // leaves a 2-byte length field, so messages up to 65535 bytes.
    return key.size() == kKeyLength && nonce.size() >= 7 && nonce.size() <= 13 && tagLength >= 4
        && tagLength <= 16 && tagLength % 2 == 0;
}

// The CCM set-up order matters to OpenSSL: cipher, then nonce length and tag (the expected tag
// when opening), then key and nonce, then the total message length before any associated data.
bool beginCcm(EVP_CIPHER_CTX* context, bool encrypt, const QByteArray& key, const QByteArray& nonce,
              int tagLength, const unsigned char* expectedTag, int messageLength,
              const QByteArray& associatedData)
{
    // Sealing and opening take the same steps through different entry points.
    const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    const auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    int length = 0;
    if (init(context, EVP_aes_128_ccm(), nullptr, nullptr, nullptr) != 1)
        return false;
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_CCM_SET_IVLEN, int(nonce.size()), nullptr) != 1)
        return false;
    // When sealing, expectedTag is null and this sets only the tag length; when opening, it hands
    // over the tag to check.
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_CCM_SET_TAG, tagLength,
                            const_cast<unsigned char*>(expectedTag)) != 1)
        return false;
    if (init(context, nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        return false;
    // CCM must know the whole message length before any data, so it is passed with null input and
    // output.
    if (update(context, nullptr, &length, nullptr, messageLength) != 1)
        return false;
    // Empty associated data is skipped rather than fed as a zero-length update.
    if (!associatedData.isEmpty()
        && update(context, nullptr, &length, bytes(associatedData), int(associatedData.size())) != 1)
        return false;
    return true;
}

} // namespace

std::optional<QByteArray> aes128EncryptBlock(const QByteArray& key, const QByteArray& block)
{
    if (key.size() != kKeyLength || block.size() != kBlockLength)
        return std::nullopt;
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, bytes(key), nullptr) != 1)
        return std::nullopt;
    // Without this, one block would come out as 32 bytes.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    QByteArray out(kBlockLength, '\0');
    int length = 0;
    int tail = 0;
    // Anything but exactly 16 bytes out is treated as a failure.
    if (EVP_EncryptUpdate(context.get(), bytes(out), &length, bytes(block), kBlockLength) != 1
        || EVP_EncryptFinal_ex(context.get(), bytes(out) + length, &tail) != 1
        || length + tail != kBlockLength)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> aes128CcmSeal(const QByteArray& key, const QByteArray& nonce,
                                        const QByteArray& associatedData,
                                        const QByteArray& plaintext, int tagLength)
{
    if (!validCcmShape(key, nonce, tagLength))
        return std::nullopt;
    Context context(EVP_CIPHER_CTX_new());
    if (!context
        || !beginCcm(context.get(), true, key, nonce, tagLength, nullptr, int(plaintext.size()),
                     associatedData))
        return std::nullopt;
    // Room for the ciphertext followed by the tag: 10 bytes of plaintext with an 8-byte tag give
    // 18 bytes, the tag starting at offset 10.
    QByteArray out(plaintext.size() + tagLength, '\0');
    int length = 0;
    if (EVP_EncryptUpdate(context.get(), bytes(out), &length, bytes(plaintext), int(plaintext.size())) != 1)
        return std::nullopt;
    int tail = 0;
    // In CCM the final step adds no bytes; it is still needed before the tag can be read.
    if (EVP_EncryptFinal_ex(context.get(), bytes(out) + length, &tail) != 1)
        return std::nullopt;
    // The tag is read out only after the data, into the space after the ciphertext.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_CCM_GET_TAG, tagLength,
                            bytes(out) + plaintext.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> aes128CcmOpen(const QByteArray& key, const QByteArray& nonce,
                                        const QByteArray& associatedData, const QByteArray& sealed,
                                        int tagLength)
{
    if (!validCcmShape(key, nonce, tagLength) || sealed.size() < tagLength)
        return std::nullopt;
    // Example: 18 sealed bytes with an 8-byte tag give a 10-byte message, whose expected tag is
    // bytes 10 to 17; exactly tagLength bytes give an empty message.
    const int messageLength = int(sealed.size()) - tagLength;
    Context context(EVP_CIPHER_CTX_new());
    if (!context
        || !beginCcm(context.get(), false, key, nonce, tagLength, bytes(sealed) + messageLength,
                     messageLength, associatedData))
        return std::nullopt;
    // Filled only when the tag verifies; otherwise the function returns nothing.
    QByteArray out(messageLength, '\0');
    int length = 0;
    // The tag is checked here; on a mismatch the output buffer is dropped unread.
    if (EVP_DecryptUpdate(context.get(), bytes(out), &length, bytes(sealed), messageLength) != 1)
        return std::nullopt;
    return out;
}

} // namespace crypto
