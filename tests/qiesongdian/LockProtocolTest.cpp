#include "app/qiesongdian/LockProtocol.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

app::LockConstants constants()
{
    return *app::LockConstants::parse(QStringLiteral("9C4D0E73A5F26B18D3E7094C6AF15B82"), QStringLiteral("5A3C96E1"),
                                      QStringLiteral("OA-PADLOCK-v01"), QStringLiteral("15,2,9,4,11,0,13,6,1,8,3,12"));
}

// Company id FFFF, nonce bytes 10..70, MAC a1b2c3d4e5f6 at 9-14, a zero tail.
const QByteArray kAdvertisement = hex("ffff10203040506070a1b2c3d4e5f600000000000000");

TEST(LockProtocol, OneFrameWorkedOutByHand)
{
    // ECB of ff ff 10 20 + 12 zero bytes is b36fe483 8fee0a51 69dff6a6 11d208cc; the selection
    // 15,2,9,4,11,0,13,6,1,8,3,12 takes cc e4 df 8f a6 b3 d2 0a 6f 69 83 11.
    const auto nonce = app::lockNonce(constants(), kAdvertisement);
    ASSERT_TRUE(nonce);
    EXPECT_EQ(nonce->toHex(), "cce4df8fa6b3d20a6f698311");
    // Plaintext 01 6e 04, the code 5a 3c 96 e1 in bytes 3-6, nine zero bytes; sealed with the
    // 14-byte associated data and a 4-byte tag.
    const QByteArray sealed = app::sealLockCommand(constants(), kAdvertisement);
    EXPECT_EQ(sealed.toHex(), "7892bd7007443f44b0a0eda41461eff4532f7662");
    EXPECT_TRUE(app::isLockOpenCommand(constants(), sealed, kAdvertisement));

    // The padlock's "open, battery 57" under the same nonce.
    const auto status = app::openLockReply(constants(), hex("7bfcb94502d2de44b0a0eda41461eff44998f332"), kAdvertisement);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->open);
    EXPECT_EQ(status->battery, 57);
}

TEST(LockProtocol, RepliesOfOtherSizesOrFailingTheTagChangeNothing)
{
    const QByteArray good = app::sealLockStatus(constants(), kAdvertisement, false, 255);
    const auto status = app::openLockReply(constants(), good, kAdvertisement);
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->open);
    EXPECT_EQ(status->battery, 255);

    for (int size : {0, 4, 19, 21, 500})
        EXPECT_FALSE(app::openLockReply(constants(), good.leftJustified(size, '\0', true), kAdvertisement)) << size;
    QByteArray tampered = good;
    tampered[3] = char(tampered[3] ^ 0x0C);  // would turn "c" into "o" were it not sealed
    EXPECT_FALSE(app::openLockReply(constants(), tampered, kAdvertisement));
    // Another padlock's nonce bytes: not this padlock's reply.
    QByteArray other = kAdvertisement;
    other[2] = 0x11;
    EXPECT_FALSE(app::openLockReply(constants(), good, other));
    EXPECT_FALSE(app::isLockOpenCommand(constants(), app::sealLockCommand(constants(), other), kAdvertisement));
}

TEST(LockProtocol, DeviceMacTakesBytesNineToLengthMinusEight)
{
    QByteArray seventeen(17, '\0');
    seventeen[9] = char(0xAB);
    EXPECT_EQ(app::lockDeviceMac(seventeen), QStringLiteral("ab"));
    EXPECT_EQ(app::lockDeviceMac(kAdvertisement), QStringLiteral("a1b2c3d4e5f6"));  // lower case
    EXPECT_EQ(app::lockDeviceMac(QByteArray(16, '\x01')), QString());
    EXPECT_EQ(app::lockDeviceMac(QByteArray()), QString());
    EXPECT_EQ(app::lockDeviceMac(QByteArray(64 * 1024, '\x01')), QString());
}

TEST(LockProtocol, ConstantsMustBeCompleteAndWellFormed)
{
    struct Case {
        const char* key;
        const char* code;
        const char* data;
        const char* selection;
        bool valid;
    };
    const char* key = "9C4D0E73A5F26B18D3E7094C6AF15B82";
    const char* sel = "15,2,9,4,11,0,13,6,1,8,3,12";
    const Case cases[] = {
        {key, "5A3C96E1", "OA-PADLOCK-v01", sel, true},
        {"9c4d0e73a5f26b18d3e7094c6af15b82", "5a3c96e1", "OA-PADLOCK-v01", " 15, 2,9,4,11,0,13,6,1,8,3,12 ", true},
        {"", "5A3C96E1", "OA-PADLOCK-v01", sel, false},
        {"9C4D0E73A5F26B18D3E7094C6AF15B8", "5A3C96E1", "OA-PADLOCK-v01", sel, false},    // 31 digits
        {"9C4D0E73A5F26B18D3E7094C6AF15B8G", "5A3C96E1", "OA-PADLOCK-v01", sel, false},   // not hex
        {key, "", "OA-PADLOCK-v01", sel, false},
        {key, "5A3C96E", "OA-PADLOCK-v01", sel, false},
        {key, "5A3C96E1", "", sel, false},
        {key, "5A3C96E1", "OA-PADLOCK-v0", sel, false},                                     // 13 characters
        {key, "5A3C96E1", "OA-PADLOCK-v0é", sel, false},                                   // not ASCII
        {key, "5A3C96E1", "OA-PADLOCK-v01", "", false},
        {key, "5A3C96E1", "OA-PADLOCK-v01", "15,2,9,4,11,0,13,6,1,8,3", false},             // 11 indices
        {key, "5A3C96E1", "OA-PADLOCK-v01", "15,2,9,4,11,0,13,6,1,8,3,3", false},           // repeated
        {key, "5A3C96E1", "OA-PADLOCK-v01", "16,2,9,4,11,0,13,6,1,8,3,12", false},          // out of range
        {key, "5A3C96E1", "OA-PADLOCK-v01", "-1,2,9,4,11,0,13,6,1,8,3,12", false},
        {key, "5A3C96E1", "OA-PADLOCK-v01", "15,2,9,4,11,0,13,6,1,8,3,12,5", false},        // 13 indices
    };
    for (const auto& c : cases) {
        const auto parsed = app::LockConstants::parse(QString::fromUtf8(c.key), QString::fromUtf8(c.code),
                                                      QString::fromUtf8(c.data), QString::fromUtf8(c.selection));
        EXPECT_EQ(parsed.has_value(), c.valid) << c.key << " " << c.code << " " << c.data << " [" << c.selection << "]";
    }
}

} // namespace
