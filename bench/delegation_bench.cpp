// The agent picker over an all-employee directory of 20,000 people kept in its object cache:
//  - BM_PickerOpenCached: a new picker opened on screen, its directory read from the cache's
//    file (a later run of the application), decoded, grouped and its first screen laid out;
//  - BM_AddressBookOpenCached: the address book opened the same way with the same directory
//    from the bytes of a cached reply, the figure the picker's is held to (at most 1.2 times);
//  - BM_TickOneRow/200 and /20000: one tap ticking and unticking a row (the band and the row
//    redrawn), which should not grow with the directory (20,000 within 1.2 times of 200).
#include "app/contacts/AddressBook.h"
#include "app/contacts/ContactViewController.h"
#include "app/contacts/Person.h"
#include "app/delegation/AgentACMViewController.h"
#include "pinyin_names.h"
#include "platform/foundation/Documents.h"
#include "platform/foundation/ObjectCache.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::vector<app::AddressBook> directory(std::size_t count)
{
    static const QStringList names = pinyinbench::generatedNames();
    std::vector<app::AddressBook> list;
    for (std::size_t i = 0; i < count; ++i) {
        app::AddressBook record;
        record.name = names[qsizetype(i % std::size_t(names.size()))];
        record.number = QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0'));
        record.company = QStringLiteral("示例集团总部");
        record.dept = i % 2 ? QStringLiteral("信息部") : QStringLiteral("人事部");
        list.push_back(std::move(record));
    }
    return list;
}

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void fillCache(std::size_t count)
{
    platform::ObjectCache::setRootDirectory(scratch().path() + QStringLiteral("/caches-%1").arg(count));
    auto cache = platform::ObjectCache::open(app::AgentACMViewController::cacheName);
    app::Json list = app::Json::array();
    for (const app::AddressBook& record : directory(count))
        list.push_back(app::encodeModel(record));
    cache->setObject(list, app::AgentACMViewController::cacheKey);
}

struct Shown {
    ui::Window window;
};

app::AgentACMViewController* openPicker(Shown& shown)
{
    auto* picker = new app::AgentACMViewController;
    shown.window.setRootViewController(new ui::NavigationController(picker));
    shown.window.makeKeyAndVisible();
    QApplication::processEvents();
    picker->tableView()->layoutIfNeeded();
    return picker;
}

void BM_PickerOpenCached(benchmark::State& state)
{
    fillCache(20000);
    for (auto _ : state) {
        state.PauseTiming();
        platform::ObjectCache::clearMemory();   // as a new run of the application finds it
        auto shown = std::make_unique<Shown>();
        state.ResumeTiming();
        auto* picker = openPicker(*shown);
        benchmark::DoNotOptimize(picker->addressSource().size());
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickerOpenCached)->Unit(benchmark::kMillisecond);

void BM_AddressBookOpenCached(benchmark::State& state)
{
    app::Json items = app::Json::array();
    for (const app::AddressBook& record : directory(20000))
        items.push_back(app::encodeModel(record));
    const QByteArray bytes = QByteArray::fromStdString(app::Json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>();
        state.ResumeTiming();
        auto* book = new app::ContactViewController;
        book->pageflagc = QStringLiteral("1");
        shown->window.setRootViewController(new ui::NavigationController(book));
        shown->window.makeKeyAndVisible();
        QApplication::processEvents();
        book->cancelDirectoryRequest();
        auto value = net::parseJsonFragment(bytes);
        auto response = app::AppResponse::from(std::move(*value));
        book->applyDirectoryReply(*response);
        book->tableView()->layoutIfNeeded();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddressBookOpenCached)->Unit(benchmark::kMillisecond);

void BM_TickOneRow(benchmark::State& state)
{
    fillCache(std::size_t(state.range(0)));
    platform::ObjectCache::clearMemory();
    Shown shown;
    auto* picker = openPicker(shown);
    const ui::IndexPath row{0, 0};
    app::Person* person = picker->personAt(row);
    for (auto _ : state) {
        picker->toggleContactSelection(person, row);   // tick
        picker->tableView()->layoutIfNeeded();
        picker->toggleContactSelection(person, row);   // and untick
        picker->tableView()->layoutIfNeeded();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TickOneRow)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Theme::install();
    platform::setDocumentsDirectory(scratch().path() + QStringLiteral("/Documents"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::ObjectCache::setRootDirectory({});
    return 0;
}
