#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace app {

// The values the padlocks and the phone share. None is written in code: they come from the
// settings "lock.cipherKey" (32 hex digits), "lock.commandCode" (8 hex digits),
// "lock.associatedData" (14 ASCII characters) and "lock.nonceSelection" (12 distinct indices
// 0-15, comma-separated, in the order the nonce takes them).
struct LockConstants {
    QByteArray cipherKey;            // 16 bytes
    QByteArray commandCode;          // 4 bytes
    QByteArray associatedData;       // 14 bytes
    std::array<std::uint8_t, 12> nonceSelection{};

    // Nothing when any of the four is missing or malformed.
    static std::optional<LockConstants> fromSettings();
    static std::optional<LockConstants> parse(const QString& cipherKey, const QString& commandCode,
                                              const QString& associatedData, const QString& nonceSelection);
};

// Manufacturer data shorter than this carries no MAC.
inline constexpr int kLockAdvertisementMinimum = 17;
// Longer than any advertisement can carry; such data is skipped unread.
inline constexpr int kLockAdvertisementMaximum = 1024;
inline constexpr int kLockSealedLength = 20;

// The padlock's MAC in its manufacturer data (phone layout, company id first): the bytes from
// 9 to L - 8 as lower-case hex without separators. Empty for data outside the sizes above.
QString lockDeviceMac(const QByteArray& manufacturerData);

// The nonce of a frame: AES-128-ECB of the data's first 4 bytes padded with 12 zero bytes,
// then 12 of the 16 output bytes in the selection's order. Nothing when the cipher fails.
std::optional<QByteArray> lockNonce(const LockConstants& constants, const QByteArray& manufacturerData);

// The sealed open command (20 bytes): the command frame with the command code in bytes 3-6,
// sealed under the nonce of `manufacturerData`. A nonce that cannot be made becomes 12 zero
// bytes (the padlock will then refuse the command).
QByteArray sealLockCommand(const LockConstants& constants, const QByteArray& manufacturerData);

// What a status reply says once unsealed: byte 3 "o" means open, byte 4 is the battery.
struct LockStatus {
    bool open = false;
    int battery = 0;
};
// Nothing unless the reply is exactly 20 bytes and its tag verifies.
std::optional<LockStatus> openLockReply(const LockConstants& constants, const QByteArray& reply,
                                        const QByteArray& manufacturerData);

// The padlock's own side, shared with the simulated padlock: a status reply sealed under the
// nonce of its manufacturer data, and the test of a sealed open command.
QByteArray sealLockStatus(const LockConstants& constants, const QByteArray& manufacturerData,
                          bool open, int battery);
bool isLockOpenCommand(const LockConstants& constants, const QByteArray& sealed,
                       const QByteArray& manufacturerData);

} // namespace app
