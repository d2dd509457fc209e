// Sign-in and account repair. The sample user (mobile "13800000000", Notes account "demo",
// password "demo123") signs in; the accounts of accounts.json show the other roads:
//   bind, locked, mismatch, dormant   refused with codes 2, 3, 4 and 5 until their repair
//                                     (binding, unlock, password change, unlock) is done
//   elsewhere                         signs in, then every later application request that
//                                     carries its session (its token, or its mobile on a photo
//                                     upload) answers code 9; uploads without the mobile, the
//                                     lock server's routes and the pictures and pages the
//                                     replies link to carry no session and are answered
//   update                            signs in; the version query of its number offers a newer
//                                     build (sign out to see it on the sign-in screen)
// The repairs accept any code the user typed.

#include "DemoServer.h"

#include <QSet>

#include <memory>

namespace {

using namespace demo;

struct DemoAccount {
    QString notes, mobile;
    int refusal = 0;            // 0: signs in
    std::string message;
    bool signedInElsewhere = false;
    bool newerVersion = false;
    Json userinfo;
};

std::vector<DemoAccount> loadAccounts(const Json& base)
{
    const Json file = sample(QStringLiteral("account"), QStringLiteral("accounts.json"));
    std::vector<DemoAccount> accounts;
    for (const Json& entry : file.value("accounts", Json::array())) {
        DemoAccount account;
        account.notes = QString::fromStdString(entry.value("notes", ""));
        account.mobile = QString::fromStdString(entry.value("mobile", ""));
        account.refusal = entry.value("refusal", 0);
        account.message = entry.value("msg", "");
        account.signedInElsewhere = entry.value("signedInElsewhere", false);
        account.newerVersion = entry.value("newerVersion", false);
        account.userinfo = base;
        account.userinfo["token"] = "demo-token-" + account.notes.toStdString();
        account.userinfo["mobile"] = account.mobile.toStdString();
        account.userinfo["username"] = account.notes.toStdString();
        accounts.push_back(std::move(account));
    }
    return accounts;
}

void registerAccount(Context& context)
{
    auto& server = context.server;
    const Json user = sample(QStringLiteral("account"), QStringLiteral("user.json"));
    const Json account = user.value("account", Json::object());
    const QString mobile = QString::fromStdString(account.value("mobile", ""));
    const QString notes = QString::fromStdString(account.value("notes", ""));
    const QString password = QString::fromStdString(account.value("password", ""));
    const Json userinfo = user.value("userinfo", Json::object());
    const auto others = std::make_shared<std::vector<DemoAccount>>(loadAccounts(userinfo));
    // Accounts whose refusal a repair has cleared, for as long as the server runs.
    const auto repaired = std::make_shared<QSet<QString>>();

    const auto find = [others](const QString& who) -> const DemoAccount* {
        for (const auto& other : *others)
            if (who == other.notes || who == other.mobile)
                return &other;
        return nullptr;
    };
    // The session of the account signed in elsewhere: its token, in a form or JSON body, or its
    // mobile in an upload (which carries no token).
    *context.signedInElsewhere = [others](const Request& request) {
        const QByteArray type = request.header("Content-Type");
        QString token, uploader;
        if (type.contains("json")) {
            const Json body = parseLimited(request.body);
            token = QString::fromStdString(body.is_object() ? bodyText(body, "token") : std::string());
        } else if (type.contains("multipart")) {
            for (const auto& part : request.parts()) {
                if (part.name == "token")
                    token = QString::fromUtf8(part.data);
                else if (part.name == "mobile")
                    uploader = QString::fromUtf8(part.data);
            }
        } else {
            token = field(request, "token");
        }
        for (const auto& other : *others) {
            if (!other.signedInElsewhere)
                continue;
            if ((!token.isEmpty() && token == QString::fromStdString(other.userinfo.value("token", "")))
                || (token.isEmpty() && !uploader.isEmpty() && uploader == other.mobile))
                return true;
        }
        return false;
    };

    const auto signIn = [=](const Request& request) {
        const QString who = field(request, "mobile");
        if (field(request, "password") != password)
            return refused("账号或密码错误");
        if (who == mobile || who == notes)
            return json({{"code", 1}, {"msg", "ok"}, {"userinfo", userinfo}});
        const DemoAccount* other = find(who);
        if (!other)
            return refused("账号或密码错误");
        if (other->refusal != 0 && !repaired->contains(other->notes))
            return refused(other->message.c_str(), other->refusal);
        return json({{"code", 1}, {"msg", "ok"}, {"userinfo", other->userinfo}});
    };
    server.handle(at("/main/MobileLogin"), signIn);
    server.handle(at("/main/NotesLogin"), signIn);

    const auto codeSent = [](const Request& request) {
        return field(request, "mobile").isEmpty() ? refused("请提供手机号") : ok("验证码已发送");
    };
    context.handle("/main/verifyRegistCode", codeSent);
    context.handle("/main/verifyRegistReCode", codeSent);

    context.handle("/main/appusername", [=](const Request& request) {
        const QString number = field(request, "mobile");
        QString name;
        if (number == mobile)
            name = notes;
        else if (const DemoAccount* other = find(number); other && other->mobile == number)
            name = other->notes;
        if (name.isEmpty())
            return refused("未找到该手机号");
        return json({{"code", 1}, {"msg", "ok"}, {"username", name.toStdString()}});
    });

    // Each repair clears the refusal of the account it names.
    const auto repair = [=](std::vector<const char*> keys) {
        return [=](const Request& request) {
            if (field(request, "code").isEmpty())
                return refused("验证码错误");
            for (const char* key : keys)
                if (const DemoAccount* other = find(field(request, key)))
                    repaired->insert(other->notes);
            return ok();
        };
    };
    context.handle("/main/NotesTellNo", repair({"username"}));
    context.handle("/main/NotesAppUnlock", repair({"mobile"}));
    context.handle("/main/NotesUnlock", repair({"username", "mobile"}));
    context.handle("/main/NotesChangePassword", repair({"name", "mobile"}));

    const Json current = sample(QStringLiteral("account"), QStringLiteral("version.json"));
    const Json newer = sample(QStringLiteral("account"), QStringLiteral("version-newer.json"));
    context.handle("/main/QueryVersion", [=](const Request& request) {
        const DemoAccount* other = find(field(request, "mobile"));
        return json(other && other->newerVersion ? newer : current);
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(account, registerAccount)
