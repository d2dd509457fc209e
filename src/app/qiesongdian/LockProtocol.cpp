/*
 * Turns four settings strings into checked lock constants and uses them to seal and open the
 * lock's frames. A per-device nonce comes from encrypting the first four bytes of the manufacturer
 * data with the cipher key and picking twelve of the sixteen output bytes. Each frame is
 * AES-128-CCM with the fixed associated data and a 4-byte tag. Commands and status replies can
 * each be both sealed and opened, and lockDeviceMac reads a span of the raw advertisement out as
 * lowercase hex.
 */
#include "app/qiesongdian/LockProtocol.h"

#include "app/core/GlobalConstants.h"
#include "platform/crypto/Aes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

#include <QStringList>

#include <algorithm>

namespace app {

namespace {

constexpr int kTagLength = 4;
constexpr char kHexDigits[] = "0123456789abcdef";

// Requires exactly `digits` characters, all ASCII hex, so 32 digits always give a 16-byte key and
// 8 give a 4-byte command code.
std::optional<QByteArray> hexBytes(const QString& text, int digits)
{
    if (text.size() != digits)
        return std::nullopt;
    // ASCII hex only: other scripts' digits pass isDigit() but vanish in the conversion,
    // which would leave a short command.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return std::nullopt;
    }
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray commandPlaintext(const LockConstants& constants)
{
    QByteArray frame(reinterpret_cast<const char*>(lockCommandFrame.data()), int(lockCommandFrame.size()));
    // The 4-byte command code overwrites bytes 3 to 6 of the fixed frame.
    frame.replace(3, 4, constants.commandCode);
    return frame;
}

QByteArray nonceOrZero(const LockConstants& constants, const QByteArray& manufacturerData, const char* what)
{
    if (auto nonce = lockNonce(constants, manufacturerData))
        return *nonce;
    platform::log::warning(QString::fromUtf8(what) + QStringLiteral(" failed"));
    // Falls back to a zero nonce so that sealing and opening still run. isLockOpenCommand does not
    // use this fallback and returns false instead.
    return QByteArray(12, '\0');
}

} // namespace

std::optional<LockConstants> LockConstants::fromSettings()
{
    const auto& s = platform::Settings::shared();
    return parse(s.value(QStringLiteral("lock.cipherKey")), s.value(QStringLiteral("lock.commandCode")),
                 s.value(QStringLiteral("lock.associatedData")), s.value(QStringLiteral("lock.nonceSelection")));
}

std::optional<LockConstants> LockConstants::parse(const QString& cipherKey, const QString& commandCode,
                                                  const QString& associatedData, const QString& nonceSelection)
{
    LockConstants c;
    auto key = hexBytes(cipherKey, 32);
    auto code = hexBytes(commandCode, 8);
    // The associated data must be 14 printable ASCII characters, so toLatin1 keeps it byte for
    // byte.
    if (!key || !code || associatedData.size() != 14)
        return std::nullopt;
    for (QChar ch : associatedData)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E)
            return std::nullopt;
    c.cipherKey = *key;
    c.commandCode = *code;
    c.associatedData = associatedData.toLatin1();

    // Needs exactly twelve comma-separated decimal indexes, spaces around each allowed, each from
    // 0 to 15 and none repeated; seen is a bitmask of the indexes used. For example
    // "0,1,2,3,4,5,6,7,8,9,10,11" passes, while a list holding "16" or the same index twice is
    // refused.
    const QStringList parts = nonceSelection.split(u',');
    if (parts.size() != 12)
        return std::nullopt;
    unsigned seen = 0;
    for (int i = 0; i < 12; ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty() || part.size() > 2)
            return std::nullopt;
        for (QChar ch : part)
            if (ch.unicode() < u'0' || ch.unicode() > u'9')
                return std::nullopt;
        const int index = part.toInt();
        if (index > 15 || (seen & (1u << index)))
            return std::nullopt;
        seen |= 1u << index;
        c.nonceSelection[std::size_t(i)] = std::uint8_t(index);
    }
    return c;
}

QString lockDeviceMac(const QByteArray& data)
{
    const int length = int(data.size());
    if (length < kLockAdvertisementMinimum || length > kLockAdvertisementMaximum)
        return {};
    QString mac;
    mac.reserve((length - 16) * 2);
    // Takes bytes 9 through length-8 inclusive, which is length-16 bytes: a 22-byte advertisement
    // gives bytes 9 to 14 and 12 hex characters.
    for (int i = 9; i <= length - 8; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        mac.append(QLatin1Char(kHexDigits[byte >> 4]));
        mac.append(QLatin1Char(kHexDigits[byte & 0x0F]));
    }
    return mac;
}

std::optional<QByteArray> lockNonce(const LockConstants& constants, const QByteArray& manufacturerData)
{
    if (manufacturerData.size() < 4)
        return std::nullopt;
    // Uses the first four bytes, zero-padded to one 16-byte block.
    QByteArray block(16, '\0');
    block.replace(0, 4, manufacturerData.left(4));
    const auto out = crypto::aes128EncryptBlock(constants.cipherKey, block);
    if (!out)
        return std::nullopt;
    QByteArray nonce(12, '\0');
    // Each nonce byte i is output byte nonceSelection[i]; parse keeps every index below 16, so
    // each one falls inside the block.
    for (std::size_t i = 0; i < constants.nonceSelection.size(); ++i)
        nonce[int(i)] = (*out)[constants.nonceSelection[i]];
    return nonce;
}

QByteArray sealLockCommand(const LockConstants& constants, const QByteArray& manufacturerData)
{
    const QByteArray nonce = nonceOrZero(constants, manufacturerData, "外设蓝牙4字节加密");
    // A failed seal gives an empty array instead of a frame.
    return crypto::aes128CcmSeal(constants.cipherKey, nonce, constants.associatedData,
                                 commandPlaintext(constants), kTagLength)
        .value_or(QByteArray());
}

std::optional<LockStatus> openLockReply(const LockConstants& constants, const QByteArray& reply,
                                        const QByteArray& manufacturerData)
{
    if (reply.size() != kLockSealedLength)
        return std::nullopt;
    const QByteArray nonce = nonceOrZero(constants, manufacturerData, "外设蓝牙4字节解密");
    const auto plain = crypto::aes128CcmOpen(constants.cipherKey, nonce, constants.associatedData, reply, kTagLength);
    if (!plain || plain->size() < 5)
        return std::nullopt;
    // Byte 3 equal to 0x6F, the value sealLockStatus writes for an open lock, sets the first
    // field; byte 4 is read unsigned, as 0 to 255.
    return LockStatus{(*plain)[3] == 0x6F, static_cast<unsigned char>((*plain)[4])};
}

QByteArray sealLockStatus(const LockConstants& constants, const QByteArray& manufacturerData, bool open, int battery)
{
    QByteArray plain(16, '\0');
    plain[0] = 0x02;
    plain[3] = open ? 0x6F : 0x63;
    // Battery is clamped into one byte: 300 is sent as 255 and -5 as 0.
    plain[4] = char(std::clamp(battery, 0, 255));
    const QByteArray nonce = nonceOrZero(constants, manufacturerData, "外设蓝牙4字节加密");
    return crypto::aes128CcmSeal(constants.cipherKey, nonce, constants.associatedData, plain, kTagLength)
        .value_or(QByteArray());
}

bool isLockOpenCommand(const LockConstants& constants, const QByteArray& sealed, const QByteArray& manufacturerData)
{
    if (sealed.size() != kLockSealedLength)
        return false;
    const auto nonce = lockNonce(constants, manufacturerData);
    if (!nonce)
        return false;
    const auto plain = crypto::aes128CcmOpen(constants.cipherKey, *nonce, constants.associatedData, sealed, kTagLength);
    // Only an exact match with the frame commandPlaintext builds from these constants counts. A
    // failed tag check or any other plaintext gives false.
    return plain && *plain == commandPlaintext(constants);
}

} // namespace app
