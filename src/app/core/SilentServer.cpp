/*
 * Listens on a loopback port the system picks and points every request there; nothing reads or
 * answers the connections.
 */
#include "app/core/SilentServer.h"

#include "app/core/Server.h"

#include <QHostAddress>
#include <QTcpServer>

namespace app {

void pointAtSilentServer(QObject* owner)
{
    auto* silent = new QTcpServer(owner);
    silent->listen(QHostAddress::LocalHost);
    setBaseURL(QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(silent->serverPort()));
}

} // namespace app
