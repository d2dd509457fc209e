// The photo's store step at 12 megapixels, and the pallet list's decoding.
//
// Goals: storing an upright photo costs at most 1.05x the JPEG encoding alone, a sideways one at
// most 1.5x (items are megapixels, so items/s reads as megapixels a second). A reply of 2,000
// pallet records decodes at 80% or more of decode_bench's bytes per second.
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

void BM_JpegEncodingAlone(benchmark::State& state)
{
    for (auto _ : state) {
        auto bytes = media::jpegData(photo(), 0.5);
        benchmark::DoNotOptimize(bytes);
    }
    reportMegapixels(state);
}
BENCHMARK(BM_JpegEncodingAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void storeStep(benchmark::State& state, app::ImageOrientation orientation)
{
    QTemporaryDir dir;
    app::PhotoAttachment attachment;
    attachment.setFolder(dir.path());
    const app::OrientedImage image{photo(), orientation};
    for (auto _ : state) {
        if (!attachment.store(image))
            std::abort();
    }
    reportMegapixels(state);
}

void BM_StoreUpright(benchmark::State& state)
{
    storeStep(state, app::ImageOrientation::up);
}
BENCHMARK(BM_StoreUpright)->Unit(benchmark::kMillisecond)->UseRealTime();

// A portrait photo as cameras record it: the sensor's bitmap with a quarter turn to apply.
void BM_StoreTurned(benchmark::State& state)
{
    storeStep(state, app::ImageOrientation::right);
}
BENCHMARK(BM_StoreTurned)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
