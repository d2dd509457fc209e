// oa-demo-server [--port N]
//
// A stand-in for the company's application server, so that the client can be tried without
// one: it answers the sign-in and account paths under "/NotesAPI" from sample JSON, with one
// sample user (mobile "13800000000", Notes account "demo", password "demo123"). Every reply is
// immediate; unknown paths get a coded failure ({"code":-404,...}).

#include "support/TestServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTextStream>

namespace {

using Json = nlohmann::json;

Json sample(const QString& name)
{
    QFile file(QStringLiteral(":/demo/%1").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

support::TestReply json(const Json& body)
{
    return {200, QByteArray::fromStdString(body.dump()), {}};
}

support::TestReply ok(const char* message = "ok")
{
    return json({{"code", 1}, {"msg", message}});
}

support::TestReply refused(const char* message)
{
    return json({{"code", 0}, {"msg", message}});
}

QString field(const support::RecordedRequest& request, const char* key)
{
    return request.form().value(QString::fromLatin1(key));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    quint16 port = 18099;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        bool good = false;
        if (args[i] == QLatin1String("--port") && i + 1 < args.size())
            port = quint16(args[++i].toUInt(&good));
        if (!good || port == 0) {
            err << "usage: oa-demo-server [--port N]\n";
            return 2;
        }
    }

    const Json user = sample(QStringLiteral("user.json"));
    const Json account = user.value("account", Json::object());
    const QString mobile = QString::fromStdString(account.value("mobile", ""));
    const QString notes = QString::fromStdString(account.value("notes", ""));
    const QString password = QString::fromStdString(account.value("password", ""));

    support::TestServer server;
    const auto at = [](const char* path) { return QStringLiteral("/NotesAPI") + QLatin1String(path); };

    const auto signIn = [&](const support::RecordedRequest& request) {
        const QString who = field(request, "mobile");
        if ((who != mobile && who != notes) || field(request, "password") != password)
            return refused("账号或密码错误");
        return json({{"code", 1}, {"msg", "ok"}, {"userinfo", user.value("userinfo", Json::object())}});
    };
    server.handle(at("/main/MobileLogin"), signIn);
    server.handle(at("/main/NotesLogin"), signIn);

    const auto codeSent = [&](const support::RecordedRequest& request) {
        return field(request, "mobile").isEmpty() ? refused("请提供手机号") : ok("验证码已发送");
    };
    server.handle(at("/main/verifyRegistCode"), codeSent);
    server.handle(at("/main/verifyRegistReCode"), codeSent);

    server.handle(at("/main/appusername"), [&](const support::RecordedRequest& request) {
        if (field(request, "mobile") != mobile)
            return refused("未找到该手机号");
        return json({{"code", 1}, {"msg", "ok"}, {"username", notes.toStdString()}});
    });

    // The account repairs accept any code the user typed.
    const auto withCode = [](const support::RecordedRequest& request) {
        return field(request, "code").isEmpty() ? refused("验证码错误") : ok();
    };
    for (const char* path : {"/main/NotesTellNo", "/main/NotesAppUnlock", "/main/NotesUnlock",
                             "/main/NotesChangePassword"})
        server.handle(at(path), withCode);

    server.replyJson(at("/main/QueryVersion"), sample(QStringLiteral("version.json")));

    if (!server.listen(QHostAddress::LocalHost, port)) {
        err << "oa-demo-server: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    QTextStream(stdout) << "oa-demo-server: http://127.0.0.1:" << port << "/NotesAPI\n" << Qt::flush;
    return app.exec();
}
