#pragma once

#include <QString>

namespace app {

// The application server every request goes to. Each launch starts on the production server;
// the sign-in screen's hidden switch changes it for the process only. Host names come from the
// settings ("server.production.host", "server.test.host"); a full "server.production.url" or
// "server.test.url" setting replaces the whole address (the local stand-in server).
// Empty when the server in use has neither setting.
QString baseURL();
// The setting to fill in when baseURL() is empty ("server.production.host", ...).
QString missingServerSetting();
bool isTestServer();
void useProductionServer();
void useTestServer();
// Points the process at any address (tests' stand-in servers); not a test server.
void setBaseURL(const QString& url);

} // namespace app
