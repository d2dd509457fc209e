// Sign-in and account repair: one sample user (mobile "13800000000", Notes account "demo",
// password "demo123"); the repairs accept any code the user typed.

#include "DemoServer.h"

namespace {

using namespace demo;

void registerAccount(Context& context)
{
    auto& server = context.server;
    const Json user = sample(QStringLiteral("account"), QStringLiteral("user.json"));
    const Json account = user.value("account", Json::object());
    const QString mobile = QString::fromStdString(account.value("mobile", ""));
    const QString notes = QString::fromStdString(account.value("notes", ""));
    const QString password = QString::fromStdString(account.value("password", ""));
    const Json userinfo = user.value("userinfo", Json::object());

    const auto signIn = [=](const Request& request) {
        const QString who = field(request, "mobile");
        if ((who != mobile && who != notes) || field(request, "password") != password)
            return refused("账号或密码错误");
        return json({{"code", 1}, {"msg", "ok"}, {"userinfo", userinfo}});
    };
    server.handle(at("/main/MobileLogin"), signIn);
    server.handle(at("/main/NotesLogin"), signIn);

    const auto codeSent = [](const Request& request) {
        return field(request, "mobile").isEmpty() ? refused("请提供手机号") : ok("验证码已发送");
    };
    server.handle(at("/main/verifyRegistCode"), codeSent);
    server.handle(at("/main/verifyRegistReCode"), codeSent);

    server.handle(at("/main/appusername"), [=](const Request& request) {
        if (field(request, "mobile") != mobile)
            return refused("未找到该手机号");
        return json({{"code", 1}, {"msg", "ok"}, {"username", notes.toStdString()}});
    });

    const auto withCode = [](const Request& request) {
        return field(request, "code").isEmpty() ? refused("验证码错误") : ok();
    };
    for (const char* path : {"/main/NotesTellNo", "/main/NotesAppUnlock", "/main/NotesUnlock",
                             "/main/NotesChangePassword"})
        server.handle(at(path), withCode);

    server.replyJson(at("/main/QueryVersion"), sample(QStringLiteral("account"), QStringLiteral("version.json")));
}

} // namespace

OA_DEMO_SUBSYSTEM(account, registerAccount)
