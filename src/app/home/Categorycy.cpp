/*
 * Reads the home categories from a bundled JSON resource and decodes them to Categorycy values;
 * decoding is kept apart from loading, which aborts if the file is missing or malformed.
 */
#include "app/home/Categorycy.h"

#include <QFile>
#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it is called from here.
static void initHomeResources()
{
    Q_INIT_RESOURCE(home);
}

namespace app {

std::optional<std::vector<Categorycy>> decodeCategorycyFile(const QByteArray& bytes)
{
    const Json value = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    // Parses without exceptions, so bad JSON or a non-array gives none.
    if (value.is_discarded() || !value.is_array())
        return std::nullopt;
    return decodeModelList<Categorycy>(value);
}

std::vector<Categorycy> loadCategorycy()
{
    // The static initialiser registers the resource only once, on the first load.
    static const bool initialised = (initHomeResources(), true);
    (void)initialised;
    QFile file(QStringLiteral(":/home/categorycy.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("JSON File Fetch Failed");
    std::optional<std::vector<Categorycy>> list = decodeCategorycyFile(file.readAll());
    if (!list)
        qFatal("JSON Decode Failed");
    return std::move(*list);
}

} // namespace app
