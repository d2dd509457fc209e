/*
 * Tests the Bluetooth value helpers and a central manager running on the simulated backend. The
 * first three tests check how manufacturer entries are encoded and how UUID text is parsed,
 * compared and hashed in its 16-bit form. The fixture selects the simulated backend through the
 * shared settings and resets the shared radio. It then registers two simulated devices and creates
 * a central manager that reports to a probe. Callbacks arrive later, not inside the calling
 * method, so each test calls settle() to run the manual clock and the Qt event loop before it
 * reads the probe's event strings.
 */
#include "BluetoothProbe.h"

#include "platform/bluetooth/SimulatedDevice.h"
#include "platform/bluetooth/SimulatedRadio.h"
#include "platform/foundation/Settings.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

namespace {

using bluetooth::ManagerState;

// Each entry is the company id as two little-endian bytes followed by that company's payload, so
// 0x004C becomes "4c00" before "aabbcc". The expected order puts the lower id first even though it
// was inserted second. An empty hash gives no entries.
TEST(BluetoothTypes, CompanyIdGoesBackInFrontLittleEndianEachEntryOnItsOwn)
{
    QMultiHash<quint16, QByteArray> byCompany;
    byCompany.insert(0x0A5D, QByteArray::fromHex("0102"));
    byCompany.insert(0x004C, QByteArray::fromHex("aabbcc"));
    const QList<QByteArray> entries = bluetooth::manufacturerEntries(byCompany);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toHex(), "4c00aabbcc");
    EXPECT_EQ(entries[1].toHex(), "5d0a0102");
    EXPECT_TRUE(bluetooth::manufacturerEntries({}).isEmpty());
}

// The comparison ignores letter case and accepts the 16-bit shorthand for a full base UUID. Text
// that differs only in the leading digit of the first group is a different UUID.
TEST(BluetoothTypes, UuidsCompareAsSixteenBitValues)
{
    const bluetooth::Uuid full(QStringLiteral("0000ccd1-0000-1000-8000-00805f9b34fb"));
    EXPECT_TRUE(bluetooth::sameUuid(full, bluetooth::uuid16(0xCCD1)));
    EXPECT_TRUE(bluetooth::sameUuid(bluetooth::Uuid(QStringLiteral("0000CCD1-0000-1000-8000-00805F9B34FB")), full));
    EXPECT_FALSE(bluetooth::sameUuid(full, bluetooth::uuid16(0xCCD2)));
    EXPECT_FALSE(bluetooth::sameUuid(bluetooth::Uuid(QStringLiteral("1000ccd1-0000-1000-8000-00805f9b34fb")), full));
}

TEST(BluetoothTypes, UuidReadsTextAndKnowsTheSixteenBitForm)
{
    struct Case {
        const char* text;
        bool isNull;
        bool isShort;
        quint16 value;
    };
    // Only a value in the base UUID with zero upper 16 bits counts as short. Braces and upper case
    // are accepted. Truncated or empty text gives a null UUID whose 16-bit value is 0.
    const Case cases[] = {
        {"0000ccd1-0000-1000-8000-00805f9b34fb", false, true, 0xCCD1},
        {"{0000CCD1-0000-1000-8000-00805F9B34FB}", false, true, 0xCCD1},
        {"0001ccd1-0000-1000-8000-00805f9b34fb", false, false, 0},   // 32-bit number
        {"0000ccd1-0000-1000-8000-00805f9b34fc", false, false, 0},   // not the base UUID
        {"0000ccd1", true, false, 0},
        {"", true, false, 0},
    };
    for (const Case& c : cases) {
        const bluetooth::Uuid uuid{QString::fromLatin1(c.text)};
        // Starts true so that each case expecting false proves toUInt16 cleared the flag.
        bool isShort = true;
        EXPECT_EQ(uuid.isNull(), c.isNull) << c.text;
        EXPECT_EQ(uuid.toUInt16(&isShort), c.value) << c.text;
        EXPECT_EQ(isShort, c.isShort) << c.text;
    }
    const bluetooth::Uuid ccd1 = bluetooth::uuid16(0xCCD1);
    // The text form is lower case in braces. Parsing it gives back an equal UUID, and the hash
    // matches an upper-case spelling of the same value.
    EXPECT_EQ(ccd1.toString(), QStringLiteral("{0000ccd1-0000-1000-8000-00805f9b34fb}"));
    EXPECT_EQ(bluetooth::Uuid(ccd1.toString()), ccd1);
    EXPECT_TRUE(QSet<bluetooth::Uuid>{ccd1}.contains(bluetooth::Uuid(QStringLiteral("0000CCD1-0000-1000-8000-00805F9B34FB"))));
}

class SimulatedBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The backend choice is stored before the manager is created at the end of SetUp. The
        // radio reset clears devices and state left by an earlier test.
        platform::Settings::shared().set(QStringLiteral("bluetooth.backend"), QStringLiteral("simulated"));
        bluetooth::SimulatedRadio::shared().reset();
        // "lock" advertises 0xCCD0 and "other" advertises 0x180F, so a scan filtered on 0xCCD0 can
        // only find "lock".
        lock = device(QStringLiteral("lock"), 0xCCD0);
        other = device(QStringLiteral("other"), 0x180F);
        central.reset(bluetooth::CentralManager::create(&probe));
    }
    void TearDown() override
    {
        // The manager is destroyed before the radio is cleared. The device members are released
        // after TearDown returns.
        central.reset();
        bluetooth::SimulatedRadio::shared().reset();
    }
    // Builds a device advertising one 16-bit service plus 20 bytes of company 0xFFFF data. It
    // exposes that service with one notifying 0xCCD1 characteristic and registers with the shared
    // radio. The radio is given a raw pointer while the caller keeps ownership.
    std::unique_ptr<bluetooth::SimulatedDevice> device(const QString& id, quint16 service)
    {
        auto d = std::make_unique<bluetooth::SimulatedDevice>(id);
        bluetooth::AdvertisementData a;
        a.serviceUuids = {bluetooth::uuid16(service)};
        a.manufacturerData = {bluetooth::manufacturerEntry(0xFFFF, QByteArray(20, '\x01'))};
        d->setAdvertisement(a);
        d->setServices({{bluetooth::uuid16(service), {{bluetooth::uuid16(0xCCD1), bluetooth::Characteristic::Notify}}}});
        bluetooth::SimulatedRadio::shared().addDevice(d.get());
        return d;
    }
    void settle()
    {
        // Several turns are run so that work scheduled by a callback, and the events that work
        // posts, also get to run.
        for (int i = 0; i < 5; ++i) {
            clock.advance(0);
            QCoreApplication::processEvents();
        }
    }

    ManualClock clock;
    CentralProbe probe;
    std::unique_ptr<bluetooth::SimulatedDevice> lock;
    std::unique_ptr<bluetooth::SimulatedDevice> other;
    std::unique_ptr<bluetooth::CentralManager> central;
};

TEST_F(SimulatedBackend, ScanFindsEachMatchingDeviceOnceOnALaterTurn)
{
    // Creating the manager reports nothing synchronously. The state event only arrives after
    // settle().
    EXPECT_TRUE(probe.events.isEmpty());  // nothing inside the creating call
    settle();
    EXPECT_EQ(probe.events, QStringList{"state 5"});

    central->scanForPeripherals({bluetooth::uuid16(0xCCD0)});
    // Starting the scan adds no event until the loop turns.
    EXPECT_EQ(probe.events.size(), 1);
    settle();
    // A device arriving later is found by the running scan; nothing is found twice.
    auto late = device(QStringLiteral("late"), 0xCCD0);
    // Registering "lock" a second time must not produce a second discovery.
    bluetooth::SimulatedRadio::shared().addDevice(lock.get());
    settle();
    EXPECT_EQ(probe.events, (QStringList{"state 5", "found lock", "found late"}));
    ASSERT_FALSE(probe.advertisements.isEmpty());
    ASSERT_FALSE(probe.advertisements[0].manufacturerData.isEmpty());
    // The first two manufacturer bytes are the company id 0xFFFF set in device().
    EXPECT_EQ(probe.advertisements[0].manufacturerData[0].left(2).toHex(), "ffff");

    // After stopScan, a newly added matching device produces no event, so the count stays at 3.
    central->stopScan();
    auto after = device(QStringLiteral("after"), 0xCCD0);
    settle();
    EXPECT_EQ(probe.events.size(), 3);
}

TEST_F(SimulatedBackend, PowerOffStopsTheScanAndDropsConnections)
{
    settle();
    // An empty filter matches both devices. The first found peripheral is "lock", as the
    // disconnect event below shows.
    central->scanForPeripherals({});
    settle();
    ASSERT_EQ(probe.peripherals.size(), 2);
    bluetooth::Peripheral* p = probe.peripherals[0];
    central->connectPeripheral(p);
    settle();
    ASSERT_EQ(p->state(), bluetooth::Peripheral::State::Connected);
    EXPECT_EQ(lock->connectionCount(), 1);

    bluetooth::SimulatedRadio::shared().setState(ManagerState::PoweredOff);
    settle();
    EXPECT_FALSE(central->isScanning());
    EXPECT_EQ(lock->connectionCount(), 0);
    // Entries from the fifth one on: the connection is reported lost with an error before the new
    // manager state.
    EXPECT_EQ(probe.events.mid(4), (QStringList{"disconnected lock with error", "state 4"}));

    // Off: a scan or a connection request is ignored.
    central->scanForPeripherals({});
    central->connectPeripheral(p);
    settle();
    EXPECT_EQ(probe.events.size(), 6);
}

} // namespace
