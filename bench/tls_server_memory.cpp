// Resident memory of the stand-in server over TLS, with connections that stop reading.
//
// The server (support::TestServer over TLS, with the demo's bounds on what connections are owed)
// runs in this process and serves one reply of 7.9 MB; a child process opens CLIENTS (300)
// connections to it over loopback, each asks for the reply twice at once, reads 64 KiB of it and
// stops. Once all are held, the child resets them all. Prints the server's VmRSS at the start,
// while they are held (and what it counts as owed), and 3 s after they went. The bound on what
// all connections are owed together is TOTAL MiB (128, the demo's; 0: none, so that every
// connection is served and what each holds shows).
//
//     build/release/bench/tls_server_memory [CLIENTS [TOTAL]]

#include "httpserver/TestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <QTimer>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The clients, in the child: told the port and the CA file on `in`, they report "held" then
// "gone" on `out` (one byte each), the reset waiting for a byte on `in`.
[[noreturn]] void runClients(int clients, int in, int out)
{
    struct Start {
        quint16 port;
        char caPath[256];
    } start{};
    if (::read(in, &start, sizeof start) != sizeof start)
        std::_Exit(1);
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_load_verify_locations(context, start.caPath, nullptr) != 1)
        std::_Exit(1);
    const std::string ask = "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<std::pair<int, SSL*>> held;
    for (int i = 0; i < clients; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 64 * 1024;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(start.port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            continue;
        }
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        if (SSL_connect(ssl) != 1 || SSL_write(ssl, (ask + ask).data(), int(ask.size() * 2)) <= 0) {
            SSL_free(ssl);
            ::close(fd);
            continue;
        }
        char buffer[16 * 1024];
        for (int read = 0; read < 64 * 1024;) {
            const int got = SSL_read(ssl, buffer, sizeof buffer);
            if (got <= 0)
                break;
            read += got;
        }
        held.emplace_back(fd, ssl);
    }
    std::fprintf(stderr, "%zu of %d connections held\n", held.size(), clients);
    char byte = 'h';
    (void)!::write(out, &byte, 1);
    (void)!::read(in, &byte, 1);
    for (auto& [fd, ssl] : held) {
        const linger drop{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &drop, sizeof drop);
        ::close(fd);
    }
    byte = 'g';
    (void)!::write(out, &byte, 1);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    const int clients = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 900) : 300;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &files);
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
        return 1;
    const pid_t child = ::fork();
    if (child == 0)
        runClients(clients, toChild[0], fromChild[1]);

    QCoreApplication app(argc, argv);
    support::TestServer server(support::TestServer::Transport::Tls);
    if (!server.isListening())
        return 1;
    // The demo's bounds on what connections are owed, and on the system's buffers.
    support::ServerLimits limits;
    limits.maxOwedBytes = qint64(20) << 20;
    limits.maxOwedTotal = qint64(argc > 2 ? std::clamp(std::atoi(argv[2]), 0, 4096) : 128) << 20;
    limits.idleTimeoutMs = 600000;
    limits.receiveBufferBytes = 256 * 1024;
    limits.sendBufferBytes = 256 * 1024;
    server.setLimits(limits);
    server.reply(QStringLiteral("/large"), support::TestReply{200, QByteArray(7'900'000, 'L'), {}});
    QTemporaryFile ca;
    if (!ca.open())
        return 1;
    ca.write(server.caCertificate().toPem());
    ca.flush();

    QTimer::singleShot(500, [&] {
        const double start = residentMiB();
        std::printf("%d TLS connections, each asking twice for 7.9 MB, reading 64 KiB and stopping\n", clients);
        std::printf("VmRSS at the start: %.1f MiB\n", start);
        struct {
            quint16 port;
            char caPath[256];
        } begin{server.port(), {}};
        qstrncpy(begin.caPath, ca.fileName().toLocal8Bit().constData(), sizeof begin.caPath);
        (void)!::write(toChild[1], &begin, sizeof begin);
    });
    auto* told = new QSocketNotifier(fromChild[0], QSocketNotifier::Read, &app);
    QObject::connect(told, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        if (::read(fromChild[0], &byte, 1) != 1)
            return QCoreApplication::exit(1);
        if (byte == 'h') {
            QTimer::singleShot(2000, [&] {
                std::printf("VmRSS while they are held: %.1f MiB (%d connections owed %.1f MiB)\n", residentMiB(),
                            server.connections(), server.owedBytes() / 1048576.0);
                char reset = 'r';
                (void)!::write(toChild[1], &reset, 1);
            });
        } else {
            QTimer::singleShot(3000, [&] {
                std::printf("VmRSS 3 s after they went: %.1f MiB (%d connections)\n", residentMiB(), server.connections());
                QCoreApplication::quit();
            });
        }
    });
    const int status = app.exec();
    ::waitpid(child, nullptr, 0);
    return status;
}
