// The address book over an all-employee directory of 20,000 people:
//  - BM_LoadGroupShow: a cached directory reply (its bytes) read, decoded, grouped and shown in
//    the address book's table, then the event loop's turn the screen takes right after a load
//    to build its search keys (goal: under 100 ms, the whole);
//  - BM_SearchKeystroke: one search keystroke, filtering the directory and reloading the table
//    (goal: under 8 ms), over a list of typical queries typed one after another into a freshly
//    loaded book; each keystroke is timed on its own, and the mean and the slowest are reported;
//
// Changed so that the figures hold all the work a user waits for: the search-key building that
// follows a load used to be left out of both cases (it was done before the keystrokes were
// timed), and only the mean keystroke was reported, which hid a slow one.
//
//  - BM_FilterOnly: the filtering alone over the same queries, the figure compared with the
//    pinyin-match peer by pinyin_match_compare.sh.
//
//   contacts_bench                                 the built-in names
//   contacts_bench --write-inputs NAMES QUERIES    writes the names and queries, one per line
//   contacts_bench --write-found FOUND             writes, for each query, the indices of the
//                                                  names the search finds (one line per query)
#include "app/contacts/AddressBook.h"
#include "app/contacts/ContactViewController.h"
#include "app/contacts/PinyinSearch.h"
#include "app/widgets/PinyinSortString.h"
#include "pinyin_names.h"
#include "platform/foundation/Documents.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Typical keystrokes: growing pinyin, initials, and texts of the names themselves.
const QStringList kQueries = {
    QStringLiteral("z"), QStringLiteral("zh"), QStringLiteral("zha"), QStringLiteral("zhang"),
    QStringLiteral("zhangw"), QStringLiteral("zw"), QStringLiteral("l"), QStringLiteral("li"),
    QStringLiteral("lin"), QStringLiteral("w"), QStringLiteral("wa"), QStringLiteral("wang"),
    QStringLiteral("wf"), QStringLiteral("c"), QStringLiteral("chen"), QStringLiteral("cj"),
    QStringLiteral("李"), QStringLiteral("王芳"), QStringLiteral("x"), QStringLiteral("xiu")};

const QStringList& names()
{
    static const QStringList list = pinyinbench::generatedNames();
    return list;
}

// The reply as the cache would hand it back: the server's bytes.
const QByteArray& cachedReply()
{
    static const QByteArray bytes = [] {
        nlohmann::json items = nlohmann::json::array();
        int i = 0;
        for (const QString& name : names()) {
            char number[16];
            std::snprintf(number, sizeof number, "E%05d", i);
            items.push_back({{"username", name.toStdString()}, {"jobnumber", number},
                             {"ou1", "示例集团总部"}, {"ou2", i % 2 ? "信息部" : "人事部"}});
            ++i;
        }
        return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
    }();
    return bytes;
}

// An address book on screen in a window, its own request dropped.
struct ShownBook {
    ShownBook()
    {
        platform::setDocumentsDirectory(scratch.path());
        book = new app::ContactViewController;
        book->pageflagc = QStringLiteral("2");
        window.setRootViewController(new ui::NavigationController(book));
        window.makeKeyAndVisible();
        QApplication::processEvents();
        book->cancelDirectoryRequest();
    }
    void load()
    {
        auto value = net::parseJsonFragment(cachedReply());
        auto response = app::AppResponse::from(std::move(*value));
        book->applyDirectoryReply(*response);
        book->tableView()->layoutIfNeeded();
    }
    // The turn after a load, on which the screen builds its search keys.
    static void nextTurn()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    QTemporaryDir scratch;
    ui::Window window;
    app::ContactViewController* book = nullptr;
};

// Made on first use and destroyed by main() while the application still exists.
std::unique_ptr<ShownBook>& shownBookInstance()
{
    static std::unique_ptr<ShownBook> shown;
    return shown;
}

ShownBook& shownBook()
{
    auto& shown = shownBookInstance();
    if (!shown)
        shown = std::make_unique<ShownBook>();
    return *shown;
}

// What a user waits for when the address book opens: each round a new screen, the old one
// (and the directory it held) destroyed outside the timing.
void BM_LoadGroupShow(benchmark::State& state)
{
    shownBook().load();   // the transliteration tables are built once, at first use
    ShownBook::nextTurn();
    shownBookInstance().reset();
    double keySeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ShownBook& shown = shownBook();
        state.ResumeTiming();
        shown.load();
        const auto loaded = std::chrono::steady_clock::now();
        ShownBook::nextTurn();
        keySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count();
        state.PauseTiming();
        shownBookInstance().reset();
        state.ResumeTiming();
    }
    state.counters["search_keys_ms"] = keySeconds / double(state.iterations()) * 1000;
}
BENCHMARK(BM_LoadGroupShow)->Unit(benchmark::kMillisecond);

// The part of the load before grouping: the reply's bytes to records.
void BM_DecodeReply(benchmark::State& state)
{
    for (auto _ : state) {
        auto value = net::parseJsonFragment(cachedReply());
        auto response = app::AppResponse::from(std::move(*value));
        app::parseDirectory(*response, [](qint64, const QString&) {},
                            [](std::vector<app::AddressBook> records) { benchmark::DoNotOptimize(records); });
    }
}
BENCHMARK(BM_DecodeReply)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state)
{
    double seconds = 0;
    double slowest = 0;
    QString slowestQuery;
    std::int64_t keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shownBookInstance().reset();
        ShownBook& shown = shownBook();
        shown.load();
        ShownBook::nextTurn();
        state.ResumeTiming();
        for (const QString& query : kQueries) {
            const auto start = std::chrono::steady_clock::now();
            shown.book->search(query);
            shown.book->tableView()->layoutIfNeeded();
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds += spent;
            ++keystrokes;
            if (spent > slowest) {
                slowest = spent;
                slowestQuery = query;
            }
        }
    }
    state.SetItemsProcessed(keystrokes);
    state.counters["mean_keystroke_ms"] = keystrokes ? seconds / double(keystrokes) * 1000 : 0;
    state.counters["slowest_keystroke_ms"] = slowest * 1000;
    state.SetLabel(QStringLiteral("slowest: \"%1\"").arg(slowestQuery).toStdString());
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

app::PinyinSearch searchOverNames()
{
    std::vector<app::PinyinSearch::Entry> entries;
    for (const QString& name : names())
        entries.push_back({name, app::PinyinSortString::transform(name)});
    app::PinyinSearch search;
    search.setEntries(entries);
    return search;
}

void BM_FilterOnly(benchmark::State& state)
{
    const app::PinyinSearch search = searchOverNames();
    std::size_t found = 0;
    for (auto _ : state) {
        for (const QString& query : kQueries)
            found += search.search(query).size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kQueries.size());
}
BENCHMARK(BM_FilterOnly)->Unit(benchmark::kMillisecond);

bool writeLines(const char* path, const QStringList& lines)
{
    QFile file(QString::fromLocal8Bit(path));
    const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// What the search finds, for the comparison to check that both sides do the same work.
bool writeFound(const char* path)
{
    const app::PinyinSearch search = searchOverNames();
    QStringList lines;
    for (const QString& query : kQueries) {
        QStringList indices;
        for (int i : search.search(query))
            indices << QString::number(i);
        lines << indices.join(QLatin1Char(' '));
    }
    return writeLines(path, lines);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-found") == 0) {
        if (!writeFound(argv[2])) {
            std::fprintf(stderr, "cannot write the found names\n");
            return 2;
        }
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--write-inputs") == 0) {
        if (!writeLines(argv[2], names()) || !writeLines(argv[3], kQueries)) {
            std::fprintf(stderr, "cannot write the inputs\n");
            return 2;
        }
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Theme::install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shownBookInstance().reset();
    return 0;
}
