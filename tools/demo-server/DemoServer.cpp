#include "DemoServer.h"

#include <QFile>

#include <map>
#include <string>

namespace demo {

namespace {

std::map<std::string, Registration>& registry()
{
    static std::map<std::string, Registration> all;
    return all;
}

} // namespace

Json sample(const QString& subsystem, const QString& name)
{
    QFile file(QStringLiteral(":/demo/%1/%2").arg(subsystem, name));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    Json value = Json::parse(file.readAll().toStdString(), nullptr, false);
    return value.is_discarded() ? Json::object() : value;
}

Reply json(const Json& body)
{
    return {200, QByteArray::fromStdString(body.dump()), {}};
}

Reply ok(const char* message)
{
    return json({{"code", 1}, {"msg", message}});
}

Reply refused(const char* message, int code)
{
    return json({{"code", code}, {"msg", message}});
}

QString field(const Request& request, const char* key)
{
    return request.form().value(QString::fromLatin1(key));
}

std::string bodyText(const Json& body, const char* key)
{
    if (!body.is_object())
        throw BadBody();
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw BadBody();
    return it->get<std::string>();
}

Reply badBody()
{
    return refused("请求格式错误");
}

QString at(const char* path)
{
    return QStringLiteral("/NotesAPI") + QLatin1String(path);
}

bool registerSubsystem(const char* name, Registration registration)
{
    registry()[name] = std::move(registration);
    return true;
}

void installAll(Context& context)
{
    for (auto& [name, registration] : registry())
        registration(context);
}

} // namespace demo
