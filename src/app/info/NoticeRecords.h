#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// A headquarters notice: a document of the Notes notice database, of which the phone shows the
// subject and opens the page.
struct Gongao {
    std::optional<QString> id;
    std::optional<QString> subject;
    std::optional<QString> composedateforapp;
    std::optional<QString> url;
    OA_FIELDS(Gongao, OA_FIELD(id), OA_FIELD(subject), OA_FIELD(composedateforapp), OA_FIELD(url))
};

// A company notice: the same four texts, a type of its own.
struct GsGongao {
    std::optional<QString> id;
    std::optional<QString> subject;
    std::optional<QString> composedateforapp;
    std::optional<QString> url;
    OA_FIELDS(GsGongao, OA_FIELD(id), OA_FIELD(subject), OA_FIELD(composedateforapp), OA_FIELD(url))
};

// A regulation: the same four texts, a type of its own.
struct GzZhidu {
    std::optional<QString> id;
    std::optional<QString> subject;
    std::optional<QString> composedateforapp;
    std::optional<QString> url;
    OA_FIELDS(GzZhidu, OA_FIELD(id), OA_FIELD(subject), OA_FIELD(composedateforapp), OA_FIELD(url))
};

// A questionnaire: every key is required, so one incomplete entry fails the whole list.
struct Question {
    QString applydate;
    QString id;
    QString key;
    QString project;
    QString url1;
    OA_FIELDS(Question, OA_FIELD(applydate), OA_FIELD(id), OA_FIELD(key), OA_FIELD(project),
              OA_FIELD(url1))
};

// The list decoders: the reply's "checkitems" array in reply order, or failure(-1, "数据错误!!!")
// when the reply is empty, has no such key, or the array does not decode.
void decodeGongaoList(const Json& reply, const Failure& failure,
                      const std::function<void(const std::vector<Gongao>&)>& success);
void decodeGsGongaoList(const Json& reply, const Failure& failure,
                        const std::function<void(const std::vector<GsGongao>&)>& success);
void decodeGzZhiduList(const Json& reply, const Failure& failure,
                        const std::function<void(const std::vector<GzZhidu>&)>& success);
void decodeQuestionList(const Json& reply, const Failure& failure,
                        const std::function<void(const std::vector<Question>&)>& success);

// The Notes web servers sent as "server": deployment settings ("notes.document.host",
// "notes.questionnaire.host"), empty until configured.
QString documentServerHost();
QString questionnaireServerHost();

// The notice and questionnaire requests (JSON bodies). Session values are read at the call and
// an absent one is sent as "".
void fetchHeadquartersNotices(const QString& serverHost,
                              ListSuccess<Gongao> success,
                              Failure failure);
void fetchCompanyNotices(ListSuccess<GsGongao> success, Failure failure);
void fetchQuestionnaires(ListSuccess<Question> success, Failure failure);
// The regulations of `key`: "1" headquarters, "2" the company.
void fetchRegulations(const QString& key, ListSuccess<GzZhidu> success,
                      Failure failure);

// The page of a questionnaire for the signed-in user: `url1` as given, then "&username=",
// "&ou1=" and "&ou2=" with the session's values, each encoded as a UTF-8 query component so
// that a value holding "&" or "=" cannot change what the page reads.
QString questionnaireAddress(const QString& url1);

} // namespace app
