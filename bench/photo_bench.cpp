// The photo's store step at 12 megapixels, and the pallet list's decoding.
//
// Goals: storing an upright photo costs at most 1.05x the JPEG encoding alone, a sideways one at
// most 1.5x (items are megapixels, so items/s reads as megapixels a second). A reply of 2,000
// pallet records decodes at 80% or more of decode_bench's bytes per second.
//
// How it is measured (changed so that the ratio compares like with like on a shared machine):
//  - the 12-megapixel picture is built once in main(), before any timing (it used to be built
//    inside the first timed round of the first case);
//  - BM_StoreAgainstEncode times the JPEG encoding alone and the store step one after the other
//    in every round, pair by pair, so both see the same load of the machine; it reports each
//    one's mean (encode_ms, store_ms) and their ratio (store_over_encode). The time per round is
//    the pair's.
//
// A turned photo needs a new 48 MB picture, and the kernel maps its pages on first touch; on a
// virtual machine that alone can cost more than the turn. To see the store step itself, let the
// allocator keep freed memory:
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=536870912
//     build/release/bench/photo_bench
#include "app/core/AppResponse.h"
#include "app/widgets/FixOrientation.h"
#include "app/widgets/PhotoAttachment.h"
#include "app/zhanbanguanli/ZhanbanRequests.h"
#include "platform/foundation/Log.h"
#include "platform/media/ImageData.h"
#include "platform/net/HttpSession.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kMegapixels = kWidth * kHeight / 1e6;

// A picture with the texture of a photo (gradients and grain), so the encoder works as hard as
// on a real one.
const QImage& photo()
{
    static const QImage image = [] {
        QImage out(kWidth, kHeight, QImage::Format_RGB32);
        std::uint32_t noise = 12345;
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                noise = noise * 1664525u + 1013904223u;
                const int grain = int(noise >> 28);
                line[x] = qRgb((x * 255 / kWidth + grain) & 0xFF, (y * 255 / kHeight + grain) & 0xFF,
                               ((x ^ y) >> 4 & 0xFF));
            }
        }
        return out;
    }();
    return image;
}

void reportMegapixels(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations() * kMegapixels));
    state.counters["ms_per_MP"] = benchmark::Counter(kMegapixels * 1e-3,
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

// Times the JPEG encoding alone, then the store step, in every round.
void storeAgainstEncode(benchmark::State& state, app::ImageOrientation orientation)
{
    QTemporaryDir dir;
    app::PhotoAttachment attachment;
    attachment.setFolder(dir.path());
    const app::OrientedImage image{photo(), orientation};
    double encodeSeconds = 0;
    double storeSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto bytes = media::jpegData(photo(), 0.5);
        benchmark::DoNotOptimize(bytes);
        const auto encoded = std::chrono::steady_clock::now();
        if (!attachment.store(image))
            std::abort();
        const auto stored = std::chrono::steady_clock::now();
        const double encode = std::chrono::duration<double>(encoded - start).count();
        const double store = std::chrono::duration<double>(stored - encoded).count();
        encodeSeconds += encode;
        storeSeconds += store;
        state.SetIterationTime(encode + store);
    }
    const double rounds = double(state.iterations());
    state.counters["encode_ms"] = encodeSeconds / rounds * 1000;
    state.counters["store_ms"] = storeSeconds / rounds * 1000;
    state.counters["store_over_encode"] = encodeSeconds > 0 ? storeSeconds / encodeSeconds : 0;
    state.counters["store_ms_per_MP"] = storeSeconds / rounds * 1000 / kMegapixels;
}

void BM_StoreAgainstEncodeUpright(benchmark::State& state)
{
    storeAgainstEncode(state, app::ImageOrientation::up);
}
BENCHMARK(BM_StoreAgainstEncodeUpright)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

// A portrait photo as cameras record it: the sensor's bitmap with a quarter turn to apply.
void BM_StoreAgainstEncodeTurned(benchmark::State& state)
{
    storeAgainstEncode(state, app::ImageOrientation::right);
}
BENCHMARK(BM_StoreAgainstEncodeTurned)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

// The quarter turn alone, for the split of the turned store.
void BM_QuarterTurnAlone(benchmark::State& state)
{
    for (auto _ : state) {
        QImage upright = app::fixOrientation({photo(), app::ImageOrientation::right});
        benchmark::DoNotOptimize(upright);
        state.counters["format"] = double(upright.format());
    }
    reportMegapixels(state);
}
BENCHMARK(BM_QuarterTurnAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

QByteArray palletListReply()
{
    app::Json list = app::Json::array();
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(100000 + i);
        list.push_back({{"applyman", "张三" + n}, {"applyunit", "信息部"}, {"attachedimage", "http://files/zb/" + n + ".jpg"},
                        {"customercode", "C" + n}, {"customername", "华东物流有限公司" + n},
                        {"customerusageqty", "20"}, {"damagedqty", "2"}, {"form", "PalletManage"},
                        {"frmno", "ZB2026" + n}, {"frmstate", "签核中"}, {"imagecount", "1"},
                        {"inspectdate", "2026/12/01"}, {"inspector", "张三"}, {"nextsigner", "李四"},
                        {"qualifiedqty", "17"}, {"rejectedqty", "1"}, {"rowcount", "1"},
                        {"vehiclenumber", "沪A" + n.substr(1)}});
    }
    const app::Json reply = {{"code", 1}, {"msg", "ok"}, {"db", "pallet.nsf"}, {"server", "demo"}, {"checkitems", list}};
    const std::string text = reply.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

void BM_ParseAndDecodePalletList(benchmark::State& state)
{
    const QByteArray body = palletListReply();
    std::size_t rows = 0;
    const app::Failure fail = [](qint64, const QString&) { std::abort(); };
    for (auto _ : state) {
        auto value = net::parseJsonFragment(body);
        app::handleResponse(std::move(value), fail, [&](const app::AppResponse& r) {
            app::parsePalletListReply(r, fail, [&](const std::vector<app::ZhanbanData>& list) { rows = list.size(); });
        });
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["reply_bytes"] = double(body.size());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ParseAndDecodePalletList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);   // the image plugins are found through it
    platform::log::setSink([](const QString&) {});
    photo();   // built before anything is timed
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
