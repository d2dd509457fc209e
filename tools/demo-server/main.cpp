// oa-demo-server [--port N] [--head-timeout MS] [--idle-timeout MS] [--max-connections N]
//
// A stand-in for the company's application server, so that the client can be tried without
// one. Each subsystem's file in this folder answers its paths under "/NotesAPI" from the sample
// JSON in samples/<subsystem>/. Every reply is immediate; unknown paths get a coded failure
// ({"code":-404,...}).

#include "DemoServer.h"
#include "RequestGate.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <optional>

#include <pthread.h>

#include <sys/signalfd.h>
#include <unistd.h>

namespace {

const char* const kUsage =
    "usage: oa-demo-server [--port N] [--head-timeout MS] [--idle-timeout MS] [--max-connections N]\n"
    "  Answers the client's requests on http://127.0.0.1:N/NotesAPI (N is 18099 by default)\n"
    "  with sample data. ./run --demo starts it and points the client at it.\n"
    "  A connection is closed when a request's head is not complete within the head timeout\n"
    "  (5000 ms) or it sends nothing for the idle timeout (15000 ms); at most N connections are\n"
    "  held at once (by default up to 1000, below the descriptor limit).\n";

// A whole number from `least` to `most`, or nothing.
std::optional<int> number(const QString& text, int least, int most)
{
    bool good = false;
    const int value = text.toInt(&good);
    return good && value >= least && value <= most ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    // Stopped by a signal, the server still ends normally, so its temporary folder goes with it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);   // before any thread starts
    const int stopFd = signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);

    QCoreApplication app(argc, argv);
    if (stopFd >= 0) {
        auto* stop = new QSocketNotifier(stopFd, QSocketNotifier::Read, &app);
        QObject::connect(stop, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    }
    QTextStream err(stderr);
    quint16 port = 18099;
    demo::RequestGate::Settings gateSettings;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
            QTextStream(stdout) << kUsage;
            return 0;
        }
        std::optional<int> value;
        const QString option = args[i];
        if (i + 1 < args.size()) {
            const QString given = args[++i];
            if (option == QLatin1String("--port") && (value = number(given, 1, 65535)))
                port = quint16(*value);
            else if (option == QLatin1String("--head-timeout") && (value = number(given, 1, 3600000)))
                gateSettings.headTimeoutMs = *value;
            else if (option == QLatin1String("--idle-timeout") && (value = number(given, 1, 3600000)))
                gateSettings.idleTimeoutMs = *value;
            else if (option == QLatin1String("--max-connections")
                     && (value = number(given, 1, demo::defaultMaxConnections())))
                gateSettings.maxConnections = *value;
        }
        if (!value) {
            err << kUsage;
            return 2;
        }
    }

    support::TestServer server;
    // Left running, it keeps only the latest requests, and answers a body it cannot read with
    // a refusal rather than ending.
    server.setRecordLimits(200, 8 << 20);
    server.onHandlerError = [](const std::exception&) { return demo::badBody(); };
    // A client that asks again and again and reads nothing is not owed more and more.
    server.setMaxOwedBytes(demo::kMaxOwedBytes);
    demo::Context context{server, port};
    demo::installAll(context);

    // The server listens through the gate alone: the loopback port the stand-in server opens
    // for itself is closed, so the demo answers on its one announced port.
    auto* gate = new demo::RequestGate(gateSettings);
    if (!gate->listen(QHostAddress::LocalHost, port)) {
        err << "oa-demo-server: cannot listen on 127.0.0.1:" << port << '\n';
        delete gate;
        return 1;
    }
    for (QTcpServer* own : server.servers())
        delete own;
    server.bind(gate);   // the server owns it from here
    QTextStream(stdout) << "oa-demo-server: http://127.0.0.1:" << port << "/NotesAPI\n" << Qt::flush;
    return app.exec();
}
