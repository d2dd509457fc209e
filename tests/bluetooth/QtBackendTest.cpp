/*
 * Runs the Qt Bluetooth backend against a fake BlueZ on a private D-Bus daemon. PrivateSystemBus
 * must be started first, because it exports the daemon's address as the system bus. The fake BlueZ
 * is started next, and the helper script is then used to fill it. The test checks two central
 * managers: one made before BlueZ exists, which reports state 2, and one made after, which reports
 * state 5 and discovers the single matching device.
 */
#include "BluetoothProbe.h"

#include "platform/foundation/Settings.h"
#include "support/TestPaths.h"
#include "support/WaitProbes.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kPython = "/usr/bin/python3";

// A private D-Bus daemon standing in for the system bus, so that QtBluetooth talks to a fake
// BlueZ (dbusmock) and never to the machine's own Bluetooth service.
class PrivateSystemBus {
public:
    bool start()
    {
        // A session-config daemon prints its address on stdout. The first line read is that
        // address.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Set before any system-bus connection is made, so QDBusConnection::systemBus() reaches
        // this daemon.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
        return !m_address.isEmpty();
    }
    bool startFakeBluez()
    {
        m_bluez.start(QString::fromLatin1(kPython),
                      {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                       QStringLiteral("--template"), QStringLiteral("bluez5")});
        if (!m_bluez.waitForStarted(5000))
            return false;
        // Waits until org.bluez is registered on the private bus, because the service is not ready
        // as soon as the process starts.
        return QTest::qWaitFor([] {
            auto* bus = QDBusConnection::systemBus().interface();
            return bus && bus->isServiceRegistered(QStringLiteral("org.bluez")).value();
        }, probes::kWaitCeilingMs);
    }
    static bool fill(const char* what)
    {
        QProcess helper;
        helper.start(QString::fromLatin1(kPython),
                     {testsupport::besideTests(OA_TESTS_DIR "/bluetooth/fake_bluez.py"), QString::fromLatin1(what)});
        // The helper must exit with code 0 within ten seconds; otherwise its stderr is attached to
        // the test failure.
        const bool ok = helper.waitForFinished(10000) && helper.exitCode() == 0;
        if (!ok)
            ADD_FAILURE() << helper.readAllStandardError().toStdString();
        return ok;
    }
    ~PrivateSystemBus()
    {
        // The fake BlueZ stops before the daemon it is connected to. Each process is killed if it
        // has not ended after 3 seconds.
        for (QProcess* p : {&m_bluez, &m_daemon}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(1000);
        }
    }

private:
    QProcess m_daemon;
    QProcess m_bluez;
    QString m_address;
};

TEST(QtBackend, UnsupportedWithoutAdapterThenDiscoversAFakeBluezDevice)
{
    if (!QFileInfo::exists(QString::fromLatin1(kPython)) || QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        GTEST_SKIP() << "dbus-daemon or python3-dbusmock missing (scripts/setup installs them)";
    PrivateSystemBus bus;
    ASSERT_TRUE(bus.start());
    platform::Settings::shared().set(QStringLiteral("bluetooth.backend"), QStringLiteral("qt"));

    // No BlueZ on the bus at all: no adapter, unsupported, reported on the next turn.
    {
        CentralProbe probe;
        std::unique_ptr<bluetooth::CentralManager> central(bluetooth::CentralManager::create(&probe));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.events.isEmpty(); }, probes::kWaitCeilingMs));
        EXPECT_EQ(probe.events, QStringList{"state 2"});
        // Scanning without an adapter returns without effect.
        central->scanForPeripherals({});   // ignored, not a crash
    }

    ASSERT_TRUE(bus.startFakeBluez());
    ASSERT_TRUE(PrivateSystemBus::fill("adapter"));
    ASSERT_TRUE(PrivateSystemBus::fill("devices"));

    CentralProbe probe;
    std::unique_ptr<bluetooth::CentralManager> central(bluetooth::CentralManager::create(&probe));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.events.isEmpty(); }, probes::kWaitCeilingMs));
    ASSERT_EQ(probe.events, QStringList{"state 5"});

    // The scan filters on one 16-bit service UUID, so only the device that advertises it may be
    // reported.
    central->scanForPeripherals({bluetooth::uuid16(0xCCD0)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.advertisements.isEmpty(); }, probes::kWaitCeilingMs)) << probe.events.join(u',').toStdString();
    QTest::qWait(500);   // anything else would arrive by now
    central->stopScan();

    // Only the padlock offers CCD0; it is reported once, its data with the company id in front.
    ASSERT_EQ(probe.advertisements.size(), 1);
    EXPECT_EQ(probe.peripherals[0]->identifier(), QStringLiteral("A1:B2:C3:D4:E5:F6"));
    ASSERT_EQ(probe.advertisements[0].manufacturerData.size(), 1);
    // The expected data is two bytes from hex followed by the bytes 1 through 20, compared as hex
    // so any difference is readable.
    QByteArray expected = QByteArray::fromHex("ffff");
    for (int i = 1; i <= 20; ++i)
        expected.append(char(i));
    EXPECT_EQ(probe.advertisements[0].manufacturerData[0].toHex(), expected.toHex());
}

} // namespace
