#pragma once

// What the benches share: the list reply's bytes, a loopback HTTP server answering with them,
// the road from a kind's fetch function to the first frame, the scrolling frame loop and the
// main.
#include "FrameTiming.h"
#include "app/core/AppResponse.h"
#include "app/core/Server.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

// A list reply as the server sends it: code 1, "ok", and `items` under "checkitems".
inline QByteArray checkitemsReply(const nlohmann::json& items)
{
    return QByteArray::fromStdString(nlohmann::json{{"code", 1}, {"msg", "ok"}, {"checkitems", items}}.dump());
}

// Answers every request on 127.0.0.1 with the same reply, noting when its bytes were written.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray body) : m_body(std::move(body))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString baseURL() const { return QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(m_server.serverPort()); }
    const QByteArray& body() const { return m_body; }
    QElapsedTimer written;

private:
    void serve(QTcpSocket* socket)
    {
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            const qsizetype headerEnd = request->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            qsizetype length = 0;
            for (const QByteArray& line : request->left(headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (request->size() < headerEnd + 4 + length)
                return;
            request->remove(0, headerEnd + 4 + length);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(m_body.size()) + "\r\n\r\n");
            socket->write(m_body);
            written.start();
        });
    }

    QTcpServer m_server;
    QByteArray m_body;
};

// A kind's fetch function (its postList request) with the key and parameters it is given bound.
template <class Row>
using Fetch = std::function<void(app::ListSuccess<Row>, app::Failure)>;

// One request through `fetch` to `server` (the app's base address must be the server's), the rows
// handed to `onRows` (the screen's update step, layout and frame). False when no rows came within
// 10 s. `sinceBytes` gets the milliseconds from the server's writing the reply to the end of
// `onRows`.
template <class Row, class OnRows>
bool fetchRows(LoopbackServer& server, const Fetch<Row>& fetch, OnRows&& onRows, double& sinceBytes)
{
    QEventLoop loop;
    // Shared with the callbacks, so that a reply arriving after the time-out finds no stack gone.
    auto pending = std::make_shared<bool>(true);
    bool loaded = false;
    fetch(
        [&, pending](std::vector<Row>& rows) {
            if (!*pending)
                return;
            onRows(rows);
            sinceBytes = server.written.nsecsElapsed() / 1e6;
            loaded = true;
            loop.quit();
        },
        [&, pending](qint64, const QString&) {
            if (*pending)
                loop.quit();
        });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    *pending = false;
    return loaded;
}

// A fresh loopback server answering `bytes`, the app pointed at it, and `fetch` timed to the
// end of `onRows` at each iteration: the benchmark's time runs from the request to the frame,
// "bytes_to_frame_ms" (median) from the moment the server has written the reply.
template <class Row, class OnRows>
void fetchAtEachIteration(benchmark::State& state, const QByteArray& bytes, const Fetch<Row>& fetch, OnRows&& onRows)
{
    LoopbackServer server(bytes);
    app::setBaseURL(server.baseURL());
    std::vector<double> sinceBytes;
    for (auto _ : state) {
        double ms = 0;
        if (!fetchRows<Row>(server, fetch, onRows, ms)) {
            state.SkipWithError("the reply did not decode");
            break;
        }
        sinceBytes.push_back(ms);
    }
    std::sort(sinceBytes.begin(), sinceBytes.end());
    state.counters["reply_kib"] = bytes.size() / 1024.0;
    state.counters["bytes_to_frame_ms"] = sinceBytes.empty() ? 0 : sinceBytes[sinceBytes.size() / 2];
}

// A pending-forms list (`List`, whose rows are `Row`) on a phone-sized screen below the title and
// tab bars, and its kind's fetch function. The list loads only when it appears, so nothing here
// reaches the network but the bench's own requests.
template <class List, class Row>
struct PendingListScreen {
    explicit PendingListScreen(Fetch<Row> source) : fetch(std::move(source))
    {
        list = std::make_unique<List>();
        list->view()->resize(375, 812 - 64 - 44);
        list->view()->show();
        frame = QImage(list->view()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // The rows to the first frame: the list's update step, layout and one rendered frame. The rows
    // are moved into the list, as its own load does.
    void showRows(std::vector<Row>& rows)
    {
        list->showRows(std::move(rows));
        list->tableView()->layoutIfNeeded();
        list->view()->render(&frame);
    }
    // The reply's rows shown through the fetch function, outside any timing (before scrolling).
    bool show(const QByteArray& bytes)
    {
        LoopbackServer server(bytes);
        app::setBaseURL(server.baseURL());
        double unused = 0;
        return fetchRows<Row>(server, fetch, [this](std::vector<Row>& rows) { showRows(rows); }, unused);
    }
    // The reply's bytes to the first frame at each iteration (see fetchAtEachIteration), with the
    // rows shown as a counter.
    void timeFirstFrame(benchmark::State& state, const QByteArray& bytes)
    {
        fetchAtEachIteration<Row>(state, bytes, fetch, [this](std::vector<Row>& rows) { showRows(rows); });
        state.counters["rows"] = list->viewModel().count();
    }
    Fetch<Row> fetch;
    std::unique_ptr<List> list;
    QImage frame;
};

} // namespace bench

// The table scrolled from the top to its end in 16-point frames, each laid out and rendered into
// `frame`, with the frame figures of bench::FrameTimes and the last row shown as counters.
inline void scrollToEndInFrames(benchmark::State& state, ui::TableView* table, QWidget* view, QImage& frame)
{
    bench::FrameTimes times;
    for (auto _ : state)
        times.scrollToEnd(table, view, frame);
    times.report(state);
    state.counters["last_row_shown"] = bench::lastRowShown(table);
}

// The main of a bench: an offscreen application with the theme, the statements given (such as
// silencing the log), then the benchmarks.
#define OA_BENCH_MAIN(...)                                                                          \
    int main(int argc, char** argv)                                                                 \
    {                                                                                               \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                \
        QApplication app(argc, argv);                                                               \
        ui::Theme::install();                                                                       \
        __VA_ARGS__;                                                                                \
        benchmark::Initialize(&argc, argv);                                                         \
        benchmark::RunSpecifiedBenchmarks();                                                        \
        benchmark::Shutdown();                                                                      \
        return 0;                                                                                   \
    }
