/*
 * Sends the account calls and two common lookups to the application server as form-encoded POSTs,
 * each field a UTF-8 string taken from one named form or query. The two lookups wrap the caller's
 * success so the reply dictionary is decoded into a record first, and a failed decode reaches the
 * same failure callback as -1. The account calls hand the raw response to the caller, except
 * login, whose reply goes to parseLoginReply.
 */
#include "app/core/CommonService.h"

#include "app/core/Request.h"

#include <QRegularExpression>

namespace app {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Callbacks are taken by value and moved on, so the pending request holds its own copies while it
// runs.
void post(const QString& path, Json parameters, Success success, Failure failure)
{
    requestFormEncoded(path, HTTPMethod::post, std::move(parameters), std::move(success),
                       std::move(failure));
}

} // namespace

void parseDeptManagerReply(const AppResponse& response, const Failure& failure,
                           const std::function<void(const ZhuguanReturnDataModel&)>& success)
{
    parseRecord<ZhuguanReturnDataModel>(response, failure, success);
}

void parseCompanyFormName(const AppResponse& response, const Failure& failure,
                          const std::function<void(const CompanyFormNameModel&)>& success)
{
    parseRecord<CompanyFormNameModel>(response, failure, success);
}

void getDeptManager(const QString& username,
                    std::function<void(const ZhuguanReturnDataModel&)> success, Failure failure)
{
    // The lambda captures both callbacks by copy, since they must outlive this call; failure is
    // used twice, once for the request and once for a reply that does not decode.
    post(QStringLiteral("/common/getDeptManager"), {{"username", utf8(username)}},
         [success, failure](const AppResponse& r) { parseDeptManagerReply(r, failure, success); },
         failure);
}

void getfromName(const FormNameQuery& query,
                 std::function<void(const CompanyFormNameModel&)> success, Failure failure)
{
    Json parameters = {{"empno", utf8(query.empno)},
                       {"costCenter", utf8(query.costCenter)},
                       {"OU1", utf8(query.ou1)},
                       {"tableName", utf8(query.tableName)}};
    post(QStringLiteral("/common/getfromName"), std::move(parameters),
         [success, failure](const AppResponse& r) { parseCompanyFormName(r, failure, success); },
         failure);
}

QString loginPath(const QString& account)
{
    // Compiled once. In this regex, `$` also matches just before a final newline, so
    // "13800138000\n" would match on its own; the contains check sends such an account to
    // NotesLogin. "13800138000" goes to MobileLogin; "23800138000" or a twelve-digit number goes
    // to NotesLogin.
    static const QRegularExpression mobile(QStringLiteral("^1[0-9]{10}$"));
    // Anchored on both ends: a full match of the whole account, like a "MATCHES" predicate.
    const bool isMobile = mobile.match(account).hasMatch() && !account.contains(u'\n');
    return isMobile ? QStringLiteral("/main/MobileLogin") : QStringLiteral("/main/NotesLogin");
}

void loginRequest(const LoginForm& form, std::function<void(User&)> success, Failure failure)
{
    // The account is sent as "mobile" on both paths; only the path tells the server which kind it
    // is.
    post(loginPath(form.account),
         {{"mobile", utf8(form.account)}, {"password", utf8(form.password)}},
         [success, failure](const AppResponse& r) { parseLoginReply(r.json, failure, success); },
         failure);
}

void notesUnlock(const NotesUnlockForm& form, Success success, Failure failure)
{
    post(QStringLiteral("/main/NotesUnlock"),
         {{"code", utf8(form.code)}, {"username", utf8(form.username)}, {"mobile", utf8(form.mobile)}},
         std::move(success), std::move(failure));
}

// The path comes from the caller; the two verify calls below differ only in the path they pass.
void requestSmsCode(const QString& mobile, const QString& path, Success success, Failure failure)
{
    post(path, {{"mobile", utf8(mobile)}}, std::move(success), std::move(failure));
}

void verifyRegistCode(const QString& mobile, Success success, Failure failure)
{
    requestSmsCode(mobile, QStringLiteral("/main/verifyRegistCode"), std::move(success),
                   std::move(failure));
}

void verifyRegistReCode(const QString& mobile, Success success, Failure failure)
{
    requestSmsCode(mobile, QStringLiteral("/main/verifyRegistReCode"), std::move(success),
                   std::move(failure));
}

void notesTellNo(const NotesTellNoForm& form, Success success, Failure failure)
{
    post(QStringLiteral("/main/NotesTellNo"),
         {{"code", utf8(form.code)},
          {"password", utf8(form.password)},
          {"username", utf8(form.username)},
          {"mobile", utf8(form.mobile)}},
         std::move(success), std::move(failure));
}

void notesChangePassword(const ChangePasswordForm& form, Success success, Failure failure)
{
    post(QStringLiteral("/main/NotesChangePassword"),
         {{"code", utf8(form.code)},
          {"mobile", utf8(form.mobile)},
          {"repassword", utf8(form.repassword)},
          {"name", utf8(form.name)}},
         std::move(success), std::move(failure));
}

void notesAppUnlock(const AppUnlockForm& form, Success success, Failure failure)
{
    post(QStringLiteral("/main/NotesAppUnlock"), {{"mobile", utf8(form.mobile)}, {"code", utf8(form.code)}},
         std::move(success), std::move(failure));
}

} // namespace app
