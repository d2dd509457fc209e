// Groups and sorts 20,000 Chinese names by pinyin, as the address books do, and the
// transliteration alone for comparison.
//
//   pinyin_bench                         names from the built-in generator
//   pinyin_bench --write-names FILE      writes the generated names, one per line, and exits
//   PINYIN_NAMES=FILE pinyin_bench       names from FILE (pinyin_compare.sh runs a peer on it)
#include "app/widgets/PinyinSortString.h"
#include "pinyin_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using pinyinbench::generatedNames;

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
