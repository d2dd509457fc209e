// The padlock protocol's cost on the phone: per frame (nonce, seal, open, parse) and per
// advertisement (the phone layout of the manufacturer data, the MAC, the comparison).
// Goals: under 20 µs a frame, under 2 µs an advertisement.

#include "app/qiesongdian/LockProtocol.h"
#include "platform/bluetooth/BluetoothTypes.h"

#include <benchmark/benchmark.h>

namespace {

app::LockConstants constants()
{
    return *app::LockConstants::parse(QStringLiteral("9C4D0E73A5F26B18D3E7094C6AF15B82"), QStringLiteral("5A3C96E1"),
                                      QStringLiteral("OA-PADLOCK-v01"), QStringLiteral("15,2,9,4,11,0,13,6,1,8,3,12"));
}

const QByteArray kAdvertisement = QByteArray::fromHex("ffff10203040506070a1b2c3d4e5f600000000000000");

void BM_LockNonce(benchmark::State& state)
{
    const auto c = constants();
    for (auto _ : state)
        benchmark::DoNotOptimize(app::lockNonce(c, kAdvertisement));
}
BENCHMARK(BM_LockNonce);

void BM_SealLockCommand(benchmark::State& state)
{
    const auto c = constants();
    for (auto _ : state)
        benchmark::DoNotOptimize(app::sealLockCommand(c, kAdvertisement));
}
BENCHMARK(BM_SealLockCommand);

void BM_OpenLockReply(benchmark::State& state)
{
    const auto c = constants();
    const QByteArray reply = app::sealLockStatus(c, kAdvertisement, true, 57);
    for (auto _ : state)
        benchmark::DoNotOptimize(app::openLockReply(c, reply, kAdvertisement));
}
BENCHMARK(BM_OpenLockReply);

// One whole exchange as the phone does it: the sealed command out, one sealed status in.
void BM_LockFrame(benchmark::State& state)
{
    const auto c = constants();
    const QByteArray reply = app::sealLockStatus(c, kAdvertisement, true, 57);
    for (auto _ : state) {
        benchmark::DoNotOptimize(app::sealLockCommand(c, kAdvertisement));
        auto status = app::openLockReply(c, reply, kAdvertisement);
        benchmark::DoNotOptimize(status->open && status->battery == 57);
    }
}
BENCHMARK(BM_LockFrame);

// What each advertisement costs during a scan: the company id put back in front, the MAC
// read out, the comparison with the record's MAC.
void BM_LockAdvertisement(benchmark::State& state)
{
    QMultiHash<quint16, QByteArray> byCompany;
    byCompany.insert(0xFFFF, kAdvertisement.mid(2));
    const QString wanted = QStringLiteral("a1b2c3d4e5f6");
    for (auto _ : state) {
        const QList<QByteArray> entries = bluetooth::manufacturerEntries(byCompany);
        bool match = false;
        for (const QByteArray& data : entries)
            match = match || app::lockDeviceMac(data) == wanted;
        benchmark::DoNotOptimize(match);
    }
}
BENCHMARK(BM_LockAdvertisement);

} // namespace

BENCHMARK_MAIN();
