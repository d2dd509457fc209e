/*
 * Builds the JSON-posted requests for notices, regulations and questionnaires, and decodes each
 * reply's "checkitems" array into one of four record types. postForList sends the body and routes
 * the reply to decodeCheckitems, which calls exactly one of failure or success. Session values
 * come from User at the moment of the call, and the server hosts come from settings keys.
 * questionnaireAddress appends the user's percent-encoded values to a questionnaire's URL.
 */
#include "app/info/NoticeRecords.h"

#include "app/core/Request.h"
#include "app/core/User.h"
#include "platform/foundation/Settings.h"

#include <QUrl>

namespace app {

namespace {

// list stays unset unless the reply is a non-empty object whose "checkitems" entry decodes. For
// example, a reply of {} or one without the key ends in failure(-1, kDecodeErrorMessage).
template <Record T>
void decodeCheckitems(const Json& reply, const Failure& failure,
                      const ListSuccess<T>& success)
{
    std::optional<std::vector<T>> list;
    if (reply.is_object() && !reply.empty()) {
        if (const auto it = reply.find("checkitems"); it != reply.end())
            list = decodeModelList<T>(*it);
    }
    if (!list)
        return failure(-1, kDecodeErrorMessage);
    success(*list);
}

template <Record T>
void postForList(const char* path, Json body, ListSuccess<T> success,
                 Failure failure)
{
    requestJSONEncoded(
        QString::fromLatin1(path), HTTPMethod::post, std::move(body),
        [success = std::move(success), failure](const AppResponse& response) {
            // The raw response.json is decoded here, with no use of parseList.
            decodeCheckitems<T>(response.json, failure, success);
        },
        failure);
}

// An absent session value is sent as "".
std::string text(const User::Text& value)
{
    return value.value_or(QString()).toStdString();
}

QString queryComponent(const User::Text& value)
{
    // toPercentEncoding encodes the UTF-8 bytes and leaves only unreserved characters as they are,
    // so "&" becomes "%26" and "=" becomes "%3D".
    return QString::fromLatin1(QUrl::toPercentEncoding(value.value_or(QString())));
}

// The same view name goes into both the headquarters and the company notice bodies.
const char* const kNoticeView = "vw-ByZBComposeDateALLForAPP";

} // namespace

void decodeGongaoList(const Json& reply, const Failure& failure,
                      const std::function<void(const std::vector<Gongao>&)>& success)
{
    decodeCheckitems<Gongao>(reply, failure, success);
}

void decodeGsGongaoList(const Json& reply, const Failure& failure,
                        const std::function<void(const std::vector<GsGongao>&)>& success)
{
    decodeCheckitems<GsGongao>(reply, failure, success);
}

void decodeGzZhiduList(const Json& reply, const Failure& failure,
                        const std::function<void(const std::vector<GzZhidu>&)>& success)
{
    decodeCheckitems<GzZhidu>(reply, failure, success);
}

void decodeQuestionList(const Json& reply, const Failure& failure,
                        const std::function<void(const std::vector<Question>&)>& success)
{
    decodeCheckitems<Question>(reply, failure, success);
}

QString documentServerHost()
{
    return platform::Settings::shared().value(QStringLiteral("notes.document.host"));
}

QString questionnaireServerHost()
{
    return platform::Settings::shared().value(QStringLiteral("notes.questionnaire.host"));
}

void fetchHeadquartersNotices(const QString& serverHost,
                              ListSuccess<Gongao> success, Failure failure)
{
    // Here the server host is the caller's argument; fetchRegulations instead reads
    // documentServerHost for itself.
    postForList<Gongao>("/main/notesreceiveZbgg",
                        {{"db", "APDB01/zbbbs/xZkxzb-ZkBBS.NSF"},
                         {"db_vw", kNoticeView},
                         {"server", serverHost.toStdString()}},
                        std::move(success), std::move(failure));
}

void fetchCompanyNotices(ListSuccess<GsGongao> success, Failure failure)
{
    const User& user = User::shared();
    postForList<GsGongao>("/main/notesreceiveGsgg",
                          {{"empno", text(user.jobnumber())},
                           {"db_vw", kNoticeView},
                           {"costCenter", text(user.dept())},
                           {"companyString", text(user.ou1())}},
                          std::move(success), std::move(failure));
}

void fetchQuestionnaires(ListSuccess<Question> success, Failure failure)
{
    // The host is read from settings on every call, so a change to the setting applies to the next
    // request.
    postForList<Question>("/main/notesreceiveQuestion",
                          {{"db", "APDB/report/Questionnaire.nsf"},
                           {"db_vw", "vw-ProjectByName1"},
                           {"server", questionnaireServerHost().toStdString()}},
                          std::move(success), std::move(failure));
}

void fetchRegulations(const QString& key, ListSuccess<GzZhidu> success,
                      Failure failure)
{
    const User& user = User::shared();
    // The body carries the caller's key along with the user's company, cost centre and number, all
    // read when the call is made.
    postForList<GzZhidu>("/main/notesreceiveGzzd",
                         {{"db", "APDB/report/Xzkrools.NSF"},
                          {"OU1", text(user.ou1())},
                          {"costCenter", text(user.dept())},
                          {"empno", text(user.jobnumber())},
                          {"key", key.toStdString()},
                          {"server", documentServerHost().toStdString()}},
                         std::move(success), std::move(failure));
}

QString questionnaireAddress(const QString& url1)
{
    const User& user = User::shared();
    // The parameters start with "&", so they extend a query that url1 already has; url1 itself is
    // not encoded. For example, url1 "p?OpenForm" with username "a&b" gives
    // "p?OpenForm&username=a%26b&ou1=…".
    return url1 + QStringLiteral("&username=") + queryComponent(user.username()) + QStringLiteral("&ou1=")
        + queryComponent(user.ou1()) + QStringLiteral("&ou2=") + queryComponent(user.ou2());
}

} // namespace app
