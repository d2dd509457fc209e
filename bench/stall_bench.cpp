// The longest the main thread stops answering while the user opens a screen that does heavy work.
// A 10 ms ping runs on the main thread; a case reports the longest gap between two pings from
// the user's action until the screen has done its work (longest_stall_ms, the pause a user can
// feel, 10 ms of ping period included). Goal: under 50 ms for each of
//  - BM_FirstScanScreen: the first scan screen of the run, which loads the camera and code
//    modules (done when the screen offers its sample codes, as it does without a camera);
//  - BM_AlbumPhoto48MP: a 48-megapixel photo picked in the scan screen's album, decoded and read
//    (done when the screen has its code);
//  - BM_PalletRecordPhoto12MP: a pallet record opened with its 12-megapixel photo, fetched from
//    a local web server (done when the photo shows);
//  - BM_FirstAddressBook: the first address book of the run, given a directory of 320 people
//    (done when its rows show);
//  - BM_FirstWebPage: the first web page of the run, pushed as a notice opens (done when the
//    screen has slid in, drawn). Its web engine starts after that, off the path to the screen:
//    engine_stall_ms is the longest gap from then until the page has loaded (page_ms after the
//    tap), shown beside the goal rather than under it, with windows_made, the native windows
//    made for the program's window meanwhile (0: the page did not make it again).
//    BM_LaterWebPage: the same for a page opened after that one, the engine running.
// Each case is one user action in a fresh process's life, so each runs once; run the whole
// binary again for another sample. The screens are the program's own, in a window that has
// already shown a first screen (warmUp), with the modules of the build.
#include "app/contacts/AddressBook.h"
#include "app/contacts/ContactViewController.h"
#include "app/widgets/ScanBarViewController.h"
#include "app/widgets/WebViewController.h"
#include "app/zhanbanguanli/ZhanbanData.h"
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"
#include "platform/foundation/Documents.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Plugin.h"
#include "platform/foundation/Settings.h"
#include "platform/media/AlbumPickerView.h"
#include "platform/net/HttpSession.h"
#include "platform/scan/CodeGenerator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "platform/web/Preparation.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <memory>

namespace {

// Pings the main thread every 10 ms and keeps the longest gap between two pings.
class Ping {
public:
    Ping()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    // The longest gap so far, the time since the last ping included; the next lap counts anew.
    double lapMs()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 longest = std::max(m_longest, now - m_last);
        m_longest = 0;
        return double(longest) / 1e6;
    }
    // The longest gap, the time since the last ping included.
    double stopMs()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_timer.stop();
        return double(m_longest) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Runs the event loop until `done`, or aborts after a minute.
void waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60000) {
            std::fprintf(stderr, "stall_bench: the screen never finished\n");
            std::abort();
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void report(benchmark::State& state, double stallMs)
{
    state.counters["longest_stall_ms"] = stallMs;
    state.counters["over_50ms"] = stallMs > 50 ? 1 : 0;
}

// The window every case shows its screen in.
ui::Window& window()
{
    static ui::Window* shown = [] {
        auto* w = new ui::Window;
        // As the program readies its window for web pages.
        web::prepareWindow(w);
        w->makeKeyAndVisible();
        return w;
    }();
    return *shown;
}

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A scan screen that keeps what it reads.
class BenchScanScreen : public app::ScanBarViewController {
public:
    BenchScanScreen() : app::ScanBarViewController(Album::shown) {}
    QString scanned;

protected:
    void handleScannedText(const QString& text) override { scanned = text; }
};

BenchScanScreen*& scanScreen()
{
    static BenchScanScreen* screen = nullptr;
    return screen;
}

void BM_FirstScanScreen(benchmark::State& state)
{
    for (auto _ : state) {
        Ping ping;
        ping.start();
        auto* screen = new BenchScanScreen;
        scanScreen() = screen;
        window().setRootViewController(new ui::NavigationController(screen));
        waitUntil([screen] { return screen->demoCodesView() != nullptr; });
        report(state, ping.stopMs());
    }
}
BENCHMARK(BM_FirstScanScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// An 8000 x 6000 photo with a code in it, as a phone's 48-megapixel camera takes one.
QString photo48MP()
{
    const QString path = scratch().filePath(QStringLiteral("album/IMG_0001.jpg"));
    QDir().mkpath(scratch().filePath(QStringLiteral("album")));
    QImage photo(8000, 6000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(180 + (x * 60 / photo.width()), 170 + (y * 60 / photo.height()), 160 + ((x ^ y) & 31));
    }
    QPainter painter(&photo);
    painter.drawImage(QRect(2500, 1500, 3000, 3000), scan::CodeGenerator::qr(QStringLiteral("PALLET-48MP"), {600, 600}));
    painter.end();
    if (!photo.save(path, "JPEG", 85))
        std::abort();
    return path;
}

void BM_AlbumPhoto48MP(benchmark::State& state)
{
    const QString path = photo48MP();
    for (auto _ : state) {
        BenchScanScreen* screen = scanScreen();
        if (!screen)
            std::abort();
        screen->openLocalPhoto();
        media::AlbumPickerView* album = nullptr;
        waitUntil([&] { return (album = window().findChild<media::AlbumPickerView*>()) != nullptr; });
        album->openFolder(QFileInfo(path).absolutePath());
        auto* list = album->findChild<QListWidget*>();
        QListWidgetItem* item = list->findItems(QFileInfo(path).fileName(), Qt::MatchExactly).value(0);
        if (!item)
            std::abort();
        Ping ping;
        ping.start();
        emit list->itemClicked(item);
        waitUntil([screen] { return !screen->scanned.isEmpty(); });
        report(state, ping.stopMs());
    }
}
BENCHMARK(BM_AlbumPhoto48MP)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Answers every request with one file (a JPEG unless told otherwise).
class PhotoServer : public QTcpServer {
public:
    explicit PhotoServer(QByteArray jpeg, QByteArray type = "image/jpeg") : m_jpeg(std::move(jpeg))
    {
        connect(this, &QTcpServer::newConnection, this, [this, type] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, type] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(m_jpeg.size()) + "\r\n\r\n" + m_jpeg);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }

private:
    QByteArray m_jpeg;
};

QByteArray photo12MP()
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x * 255 / photo.width(), y * 255 / photo.height(), (x ^ y) & 0xFF);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 85);
    return bytes;
}

void BM_PalletRecordPhoto12MP(benchmark::State& state)
{
    PhotoServer server(photo12MP());
    for (auto _ : state) {
        app::ZhanbanData record;
        record.frmno = QStringLiteral("ZB2026100001");
        record.attachedimage = QStringLiteral("http://127.0.0.1:%1/zb/100001.jpg").arg(server.serverPort());
        record.imagecount = QStringLiteral("1");
        Ping ping;
        ping.start();
        auto* form = new app::ZhanbanShenqingViewController;
        form->setFormType(app::ZhanbanShenqingViewController::FormType::detail);
        form->setZhanbandetailmodel(record);
        window().setRootViewController(new ui::NavigationController(form));
        ui::ImageView* photo = nullptr;
        waitUntil([&] {
            for (ui::ImageView* view : form->view()->findChildren<ui::ImageView*>()) {
                if (view->isVisible() && !view->image().isNull() && view->image().width() >= 1000)
                    photo = view;
            }
            return photo != nullptr;
        });
        // The photo's first frame on screen.
        photo->repaint();
        report(state, ping.stopMs());
    }
}
BENCHMARK(BM_PalletRecordPhoto12MP)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

QByteArray directoryReply()
{
    static const char* surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭"};
    static const char* given[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀英", "霞", "平"};
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 320; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "E%05d", i);
        items.push_back({{"username", std::string(surnames[i % 16]) + given[(i * 7) % 20]}, {"jobnumber", number},
                         {"ou1", "示例集团总部"}, {"ou2", i % 2 ? "信息部" : "人事部"}});
    }
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
}

void BM_FirstAddressBook(benchmark::State& state)
{
    const QByteArray reply = directoryReply();
    for (auto _ : state) {
        auto value = net::parseJsonFragment(reply);
        auto response = app::AppResponse::from(std::move(*value));
        Ping ping;
        ping.start();
        auto* book = new app::ContactViewController;
        book->pageflagc = QStringLiteral("2");
        window().setRootViewController(new ui::NavigationController(book));
        QCoreApplication::processEvents();
        book->cancelDirectoryRequest();
        book->applyDirectoryReply(*response);
        waitUntil([book] { return book->tableView()->numberOfSections() > 0 && !book->tableView()->visibleCells().empty(); });
        report(state, ping.stopMs());
    }
}
BENCHMARK(BM_FirstAddressBook)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts the native windows made for the program's window: a page that makes it again.
class WindowWatch : public QObject {
public:
    WindowWatch() { window().installEventFilter(this); }
    ~WindowWatch() override { window().removeEventFilter(this); }
    int windowsMade() const { return m_windowsMade; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange && watched == &window() && window().internalWinId())
            ++m_windowsMade;
        return false;
    }

private:
    int m_windowsMade = 0;
};

bool s_webPageOpened = false;

// Pushes a notice's web page as a tap on a notice does, and reports:
//  - screen_ms: the tap to the screen slid in, drawn (its longest stall is the case's);
//  - page_ms: the tap to the page's load reported ended (the engine's loadFinished: the page's
//    content has come and been laid out; the engine draws it on its next frames);
//  - engine_stall_ms: the longest stall from the slide's end to then;
//  - windows_made: native windows made for the program's window meanwhile (0: it was not made
//    again for the page).
std::map<std::string, double> openWebPage(const char* path)
{
    std::map<std::string, double> figures;
    PhotoServer server("<html><head><title>公司公告</title></head><body><h1>年终盘点通知</h1>"
                       "<p>各部门请于本周五前完成盘点。</p></body></html>",
                       "text/html; charset=utf-8");
    auto* notices = new ui::ViewController;
    notices->setTitle(QStringLiteral("公告"));
    auto* navigation = new ui::NavigationController(notices);
    window().setRootViewController(navigation);
    window().repaint();
    QCoreApplication::processEvents();

    Ping ping;
    ping.start();
    WindowWatch watch;
    QElapsedTimer since;
    since.start();
    auto* page = new app::WebViewController(QStringLiteral("http://127.0.0.1:%1/%2").arg(server.serverPort()).arg(path));
    navigation->push(page, true);
    waitUntil([&] { return !ui::Transition::isPlayingIn(&window()); });
    // The slide's last frame on screen.
    window().repaint();
    const double screenStall = ping.lapMs();
    figures["screen_ms"] = double(since.nsecsElapsed()) / 1e6;
    waitUntil([page] { return page->webView() && !page->webView()->isLoading(); });
    figures["page_ms"] = double(since.nsecsElapsed()) / 1e6;
    figures["page_loaded"] = page->webView()->progress() >= 1 ? 1 : 0;
    figures["engine_stall_ms"] = ping.stopMs();
    figures["windows_made"] = watch.windowsMade();
    figures["longest_stall_ms"] = screenStall;
    s_webPageOpened = true;
    return figures;
}

void reportWebPage(benchmark::State& state, const std::map<std::string, double>& figures)
{
    for (const auto& [name, value] : figures)
        state.counters[name] = value;
    report(state, figures.at("longest_stall_ms"));
}

void BM_FirstWebPage(benchmark::State& state)
{
    for (auto _ : state)
        reportWebPage(state, openWebPage("notice"));
}
BENCHMARK(BM_FirstWebPage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page opened after another has been: the engine is running, its module loaded.
void BM_LaterWebPage(benchmark::State& state)
{
    // Run alone, the case opens a first page before its own.
    if (!s_webPageOpened)
        openWebPage("notice");
    for (auto _ : state)
        reportWebPage(state, openWebPage("notice-2"));
}
BENCHMARK(BM_LaterWebPage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the program has done before a user opens any of these screens: the window has shown a
// screen with text and a table, and a request has gone out. Their first-use costs are not the
// screens' own.
void warmUp()
{
    auto* home = new ui::ViewController;
    home->setTitle(QStringLiteral("首页"));
    auto* label = new ui::Label(QStringLiteral("首页 通讯录 扫一扫"), home->view());
    label->setGeometry(20, 120, 300, 30);
    auto* table = new ui::TableView(ui::TableView::Style::Plain, home->view());
    table->setGeometry(0, 160, 375, 400);
    window().setRootViewController(new ui::NavigationController(home));
    window().repaint();
    net::HttpSession session;
    bool answered = false;
    session.get(QUrl(QStringLiteral("http://127.0.0.1:1/")), [&](const net::HttpResponse&) { answered = true; });
    waitUntil([&] { return answered; });
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does: the web engine's attributes come before the application.
    web::prepareBeforeApplication();
    QApplication application(argc, argv);
    platform::log::setSink([](const QString&) {});
    platform::Plugin::setFolders({QStringLiteral(OA_PLUGIN_DIR)});
    platform::setDocumentsDirectory(scratch().filePath(QStringLiteral("documents")));
    // Under the demo, a scan screen without a camera offers these; it has shown itself when they show.
    platform::Settings::shared().set(QStringLiteral("scan.demoCodes"), QStringLiteral(OA_DEMO_SAMPLES));
    warmUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
