#pragma once

// The stand-in application server's shared pieces. Each subsystem has one source file here and
// one folder of sample JSON under samples/<subsystem>/; the file registers its routes with
// OA_DEMO_SUBSYSTEM, so adding a subsystem touches no other file.

#include "support/TestServer.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

namespace demo {

using Json = nlohmann::json;
using Request = support::RecordedRequest;
using Reply = support::TestReply;

// A sample file: samples/<subsystem>/<name> (an empty object when it is missing or broken).
Json sample(const QString& subsystem, const QString& name);

Reply json(const Json& body);
Reply ok(const char* message = "ok");
Reply refused(const char* message, int code = 0);
// A form field of the request ("" when absent).
QString field(const Request& request, const char* key);

// A request body with a member of the wrong type. Handlers read typed values through bodyText;
// the server answers this with the refusal of a malformed request (badBody()).
struct BadBody : std::runtime_error {
    BadBody() : std::runtime_error("bad body") {}
};
// A text member of a JSON body: "" when absent or null; any other type throws BadBody.
std::string bodyText(const Json& body, const char* key);
Reply badBody();
// "/NotesAPI" + path.
QString at(const char* path);

// What a subsystem's registration gets: the server and the options of this run.
struct Context {
    support::TestServer& server;
    quint16 port;
    // The base address the client reaches this server under ("http://127.0.0.1:PORT").
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};

using Registration = std::function<void(Context&)>;

// Adds a subsystem's routes to the list the server installs at start-up, in name order.
bool registerSubsystem(const char* name, Registration registration);
void installAll(Context& context);

} // namespace demo

#define OA_DEMO_SUBSYSTEM(name, function)                                                         \
    namespace {                                                                                   \
    const bool registered_##name = ::demo::registerSubsystem(#name, function);                   \
    }
