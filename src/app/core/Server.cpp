/*
 * Keeps the process's choice of application server in one lazily created record and builds
 * addresses from the settings. baseURL fills in the production address on first read.
 * useProductionServer, useTestServer and setBaseURL each replace the whole record, so a switch
 * re-reads the settings.
 */
#include "app/core/Server.h"

#include "platform/foundation/Settings.h"

#include <optional>

namespace app {

namespace {

struct ServerState {
    std::optional<QString> url;   // nothing until first use, then the production address
    bool test = false;
};

ServerState& state()
{
    static ServerState s;
    return s;
}

QString address(const char* which, int port)
{
    const auto& settings = platform::Settings::shared();
    const QString url = settings.value(QStringLiteral("server.%1.url").arg(QLatin1String(which)));
    if (!url.isEmpty())
        return url;
    const QString host = settings.value(QStringLiteral("server.%1.host").arg(QLatin1String(which)));
    if (host.isEmpty())
        return {};   // not configured: no request goes to an address without a host
    return QStringLiteral("https://%1:%2/NotesAPI").arg(host).arg(port);
}

} // namespace

QString baseURL()
{
    auto& s = state();
    // An empty address is cached too, so settings filled in later go unseen until a switch.
    if (!s.url)
        s.url = address("production", 8099);
    return *s.url;
}

QString missingServerSetting()
{
    // Follows the mode flag only; after setBaseURL the flag is false, so the production setting is
    // named.
    const char* which = state().test ? "test" : "production";
    return QStringLiteral("server.%1.host").arg(QLatin1String(which));
}

bool isTestServer()
{
    return state().test;
}

void useProductionServer()
{
    state() = {address("production", 8099), false};
}

void useTestServer()
{
    state() = {address("test", 13000), true};
}

void setBaseURL(const QString& url)
{
    state() = {url, false};
}

} // namespace app
