/*
 * Connects the vehicle form records to their server calls. fetchPaicheList posts a list key, and
 * createPaiche posts the body that parameters builds. fromSession seeds the create values from the
 * current session and the signed-in user. asCreateReply copies the reply's identifying fields into
 * the shared form reply type.
 */
#include "app/gongwupaiche/PaicheData.h"

#include "app/core/Request.h"
#include "app/core/User.h"
#include "app/formlist/FormSession.h"
#include "app/formlist/FormText.h"

namespace app {

FormCreateReply PaicheReturnDataModel::asCreateReply() const
{
    FormCreateReply reply;
    // checkdept is not carried over; only these four fields go into the shared reply.
    reply.db = db;
    reply.docid = docid;
    reply.frmno = frmno;
    reply.server = server;
    return reply;
}

void fetchPaicheList(const QString& key, ListSuccess<PaicheData> success,
                     Failure failure)
{
    // The key travels as UTF-8 text under "key".
    postList<PaicheData>(kPaicheListPath, {{"key", formtext::utf8(key)}}, "checkitems", std::move(success),
                         std::move(failure));
}

PaicheCreateValues PaicheCreateValues::fromSession()
{
    // The session is copied once here, so later changes to it do not reach these values.
    const CreateSession session = CreateSession::current();
    PaicheCreateValues values;
    // For example, ou1 A and ou2 B give "A/B"; if both are empty, the slash alone remains.
    values.checkdept = session.ou1 + QLatin1Char('/') + session.ou2;
    values.username = session.username;
    values.costCenter = session.costCenter;
    values.empno = session.empno;
    values.ou1 = session.ou1;
    values.ou2 = session.ou2;
    // With no stored password, the value becomes empty text rather than failing.
    values.password = User::shared().password().value_or(QString());
    return values;
}

Json PaicheCreateValues::parameters() const
{
    using formtext::utf8;
    // Every value is sent, even when empty. The pick-up place goes under "where", unlike the list
    // record's where1.
    return {{"checkdept", utf8(checkdept)}, {"username", utf8(username)}, {"costCenter", utf8(costCenter)},
            {"empno", utf8(empno)},         {"ou1", utf8(ou1)},           {"ou2", utf8(ou2)},
            {"reasons", utf8(reasons)},     {"jieren", utf8(jieren)},     {"lyr", utf8(lyr)},
            {"s", utf8(s)},                 {"f", utf8(f)},               {"lyr2", utf8(lyr2)},
            {"s2", utf8(s2)},               {"f2", utf8(f2)},             {"where", utf8(where)},
            {"where2", utf8(where2)},       {"name2", utf8(name2)},       {"deptflow", utf8(deptflow)},
            {"password", utf8(password)},   {"others", utf8(others)}};
}

void createPaiche(const PaicheCreateValues& values, const QString& path,
                  std::function<void(const PaicheReturnDataModel&)> success, Failure failure)
{
    // The path picks the ordinary or the supervisor create call; both decode the same reply.
    postJSONRecord<PaicheReturnDataModel>(path, values.parameters(), std::move(success), std::move(failure));
}

} // namespace app
