// oa-demo-server [--port N] [--head-timeout MS] [--idle-timeout MS] [--max-connections N]
//
// A stand-in for the company's application server, so that the client can be tried without
// one. Each subsystem's file in this folder answers its paths under "/NotesAPI" from the sample
// JSON in samples/<subsystem>/. Every reply is immediate; unknown paths get a coded failure
// ({"code":-404,...}).

#include "DemoServer.h"

#include <QCoreApplication>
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
    "  A connection is closed when it sends no request head whole within the head timeout\n"
    "  (5000 ms) of opening or of the head's first byte, or sends nothing for the idle timeout\n"
    "  (15000 ms) within a body or between requests; at most N connections are held at once\n"
    "  (by default up to 1000, below the descriptor limit).\n";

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
    support::ServerLimits limits = demo::serverLimits();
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
                limits.headTimeoutMs = *value;
            else if (option == QLatin1String("--idle-timeout") && (value = number(given, 1, 3600000)))
                limits.idleTimeoutMs = *value;
            else if (option == QLatin1String("--max-connections")
                     && (value = number(given, 1, demo::defaultMaxConnections())))
                limits.maxConnections = *value;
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
    // It bounds what its clients send and what it holds for them, and refuses in their words.
    server.setLimits(limits);
    server.onRefused = demo::refusal;
    demo::Context context{server, port};
    demo::installAll(context);

    // The demo answers on its one announced port, not the one the server opened for itself.
    if (!server.listenOn(port)) {
        err << "oa-demo-server: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    QTextStream(stdout) << "oa-demo-server: http://127.0.0.1:" << port << "/NotesAPI\n" << Qt::flush;
    return app.exec();
}
