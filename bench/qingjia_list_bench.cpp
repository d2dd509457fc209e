// 2,000 leave forms from the reply's bytes to the first frame of a leave list, through the road
// the lists take: the request goes out through postList (fetchQingjiaList) to a loopback HTTP
// server, whose reply is read and decoded by postList's reader (on a worker thread, the reply
// being long), and the list's update step, layout and one rendered frame follow. Then the list
// is scrolled to the end in 16 pt frames, each frame laid out and rendered into an image of the
// screen. The goal: under 30 ms from the reply's bytes to the first frame.
//
// Changed from the earlier bench: the first frame was timed from a body already in memory,
// read whole into a JSON tree and decoded with parseList, a road the lists do not take. It is
// now timed over loopback HTTP through postList: the benchmark's time runs from the request to
// the frame, and "bytes_to_frame_ms" from the moment the server has written the reply.
#include "ListBench.h"
#include "app/core/Server.h"
#include "app/qingjiadan/QingjiaData.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "platform/foundation/Log.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QByteArray replyBytes(int rows)
{
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        const std::string day = std::to_string(10 + i % 18);
        items.push_back({{"frmstate", "签核中"},
                         {"step", "2"},
                         {"frmno", "QJ2026" + std::to_string(100000 + i)},
                         {"agentman", "李四"},
                         {"daysdescription", "家中有事，需请假处理"},
                         {"cancelabsence", "0"},
                         {"type", "事假,病假"},
                         {"fdate", "2026/12/" + day + ",2026/12/" + day},
                         {"ftime", "08:00,13:00"},
                         {"tdate", "2026/12/" + day + ",2026/12/" + day},
                         {"ttime", "12:00,17:00"},
                         {"hours", "4,4"},
                         {"totalresthours", "8"},
                         {"nextsigner", "王五"},
                         {"applyman", "E001"},
                         {"applyname", "张三"},
                         {"applyunit", "资讯处"},
                         {"applytitle", "CC10"},
                         {"form", "frmMain"}});
    }
    return bench::checkitemsReply(items);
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

// The pending list: it loads only when it appears, so nothing here reaches the network but the
// bench's own requests.
struct Screen {
    Screen()
    {
        list = std::make_unique<app::DaishenpiQJViewController>();
        list->view()->resize(375, 812 - 64 - 44);
        list->view()->show();
        frame = QImage(list->view()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    // The request to the first frame; `sinceBytes` gets the time from the reply's bytes.
    bool show(LoopbackServer& server, double& sinceBytes)
    {
        QEventLoop loop;
        bool loaded = false;
        app::fetchQingjiaList(
            QStringLiteral("签核中"),
            [&](std::vector<app::QingjiaData>& rows) {
                list->showRows(std::move(rows));   // as the list's own load does: no copy
                list->tableView()->layoutIfNeeded();
                list->view()->render(&frame);
                sinceBytes = server.written.nsecsElapsed() / 1e6;
                loaded = true;
                loop.quit();
            },
            [&](qint64, const QString&) { loop.quit(); });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return loaded;
    }
    // A body already read (for the scrolling bench).
    void show(const QByteArray& bytes)
    {
        LoopbackServer server(bytes);
        app::setBaseURL(server.baseURL());
        double unused = 0;
        show(server, unused);
    }
    std::unique_ptr<app::DaishenpiQJViewController> list;
    QImage frame;
};

void BM_QingjiaListFirstFrame(benchmark::State& state)
{
    const QByteArray bytes = replyBytes(int(state.range(0)));
    LoopbackServer server(bytes);
    app::setBaseURL(server.baseURL());
    Screen screen;
    std::vector<double> sinceBytes;
    for (auto _ : state) {
        double ms = 0;
        if (!screen.show(server, ms))
            state.SkipWithError("the reply did not decode");
        sinceBytes.push_back(ms);
    }
    std::sort(sinceBytes.begin(), sinceBytes.end());
    state.counters["rows"] = screen.list->viewModel().count();
    state.counters["reply_kib"] = bytes.size() / 1024.0;
    state.counters["bytes_to_frame_ms"] = sinceBytes.empty() ? 0 : sinceBytes[sinceBytes.size() / 2];
}
BENCHMARK(BM_QingjiaListFirstFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_QingjiaListScrollToEnd(benchmark::State& state)
{
    Screen screen;
    screen.show(replyBytes(int(state.range(0))));
    scrollToEndInFrames(state, screen.list->tableView(), screen.list->view(), screen.frame);
}
BENCHMARK(BM_QingjiaListScrollToEnd)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The success line is not what we measure.
OA_BENCH_MAIN(platform::log::setSink([](const QString&) {}))
