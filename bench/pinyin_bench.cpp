// Groups and sorts 20,000 Chinese names by pinyin, as the address books do, and the
// transliteration alone for comparison.
//
//   pinyin_bench                         names from the built-in generator
//   pinyin_bench --write-names FILE      writes the generated names, one per line, and exits
//   PINYIN_NAMES=FILE pinyin_bench       names from FILE (pinyin_compare.sh runs a peer on it)
#include "app/widgets/PinyinSortString.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kNameCount = 20000;

// Common surnames (some with two readings, and the hand-coded 长) and given-name characters.
const char16_t kSurnames[] = u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶"
                             u"程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎"
                             u"贺顾毛郝龚邵万钱严覃武戴莫孔向汤长单曾区仇查解";
const char16_t kGiven[] = u"伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华玉萍红娥玲芬燕彬鹏辉建国志"
                          u"伟文斌宇浩凯健俊帆帅旭宁龙林欣怡佳琪梦雪晨阳子涵思雨轩博文泽天乐行重长朝调";

// A fixed linear congruential sequence: the same names on every run and machine.
QStringList generatedNames()
{
    std::uint32_t state = 20240601u;
    auto next = [&state](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    const std::uint32_t surnames = sizeof(kSurnames) / sizeof(char16_t) - 1;
    const std::uint32_t given = sizeof(kGiven) / sizeof(char16_t) - 1;
    QStringList names;
    names.reserve(kNameCount);
    for (int i = 0; i < kNameCount; ++i) {
        QString name = QChar(kSurnames[next(surnames)]);
        const int length = next(10) < 3 ? 1 : 2;
        for (int k = 0; k < length; ++k)
            name += QChar(kGiven[next(given)]);
        names << name;
    }
    return names;
}

QStringList loadNames()
{
    const QByteArray path = qgetenv("PINYIN_NAMES");
    if (path.isEmpty())
        return generatedNames();
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path.constData());
        std::exit(2);
    }
    QStringList names = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return names;
}

const QStringList& names()
{
    static const QStringList list = loadNames();
    return list;
}

void BM_GroupAndSort(benchmark::State& state)
{
    QVariantList source;
    for (const QString& name : names())
        source.append(name);
    app::PinyinSortString::transform(QStringLiteral("预热"));  // the transliterator is built once
    for (auto _ : state) {
        app::PinyinSortString::Groups groups = app::PinyinSortString::sortAndGroupForArray(source, {});
        benchmark::DoNotOptimize(groups);
    }
    state.SetItemsProcessed(state.iterations() * source.size());
}
BENCHMARK(BM_GroupAndSort)->Unit(benchmark::kMillisecond);

void BM_TransformOnly(benchmark::State& state)
{
    app::PinyinSortString::transform(QStringLiteral("预热"));
    for (auto _ : state) {
        for (const QString& name : names())
            benchmark::DoNotOptimize(app::PinyinSortString::transform(name));
    }
    state.SetItemsProcessed(state.iterations() * names().size());
}
BENCHMARK(BM_TransformOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-names") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        const QByteArray text = generatedNames().join(QLatin1Char('\n')).toUtf8() + '\n';
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 2;
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
