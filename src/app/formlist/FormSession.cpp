/*
 * Builds the signed-in user's part of a create body. current() reads the five values from the
 * shared User, and addTo() writes them into a request body.
 */
#include "app/formlist/FormSession.h"

#include "app/core/User.h"

namespace app {

CreateSession CreateSession::current()
{
    const User& user = User::shared();
    return {user.username().value_or(QString()), user.jobnumber().value_or(QString()),
            user.dept().value_or(QString()), user.ou1().value_or(QString()), user.ou2().value_or(QString())};
}

Json CreateSession::addTo(Json body) const
{
    // A body that is not an object, such as null or an array, is replaced by an empty object so
    // the keys can be set, and anything it held is dropped.
    if (!body.is_object())
        body = Json::object();
    body["username"] = username.toStdString();
    body["empno"] = empno.toStdString();
    body["costCenter"] = costCenter.toStdString();
    body["ou1"] = ou1.toStdString();
    body["ou2"] = ou2.toStdString();
    return body;
}

} // namespace app
