// Pallet records: a list with and without form numbers (one with a photo), customer lookups
// (C100-C400; any other code is unknown), and a create that puts the record at the top of the
// list. The latest kKeptPerKind records filed are kept, the oldest dropped. (The photos the
// forms attach are uploaded to upload.cpp's route.)

#include "DemoServer.h"
#include "JsonBound.h"

#include <QDate>
#include <QFile>

#include <deque>
#include <memory>

namespace {

using namespace demo;

const QString kSubsystem = QStringLiteral("zhanbanguanli");

QByteArray samplePhoto()
{
    QFile file(QStringLiteral(":/demo/zhanbanguanli/pallets.png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Reply picture(const QByteArray& bytes, const QByteArray& type)
{
    return {200, bytes, {{"Content-Type", type}}};
}

// A text of a sample record ("" when it is not one).
std::string text(const Json& record, const char* key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The list's reply.
Json listReply(const Json& records)
{
    return {{"code", 1}, {"msg", "ok"}, {"db", "pallet.nsf"}, {"server", "demo"}, {"checkitems", records}};
}

struct PalletState {
    Json records = Json::array();
    std::deque<std::string> filed;           // numbers of the records filed here, oldest first
    int created = 0;
};

void registerPallets(Context& context)
{
    auto state = std::make_shared<PalletState>();
    const std::string origin = context.origin().toStdString();

    // The sample photo's address names this run's port.
    for (Json record : sample(kSubsystem, QStringLiteral("records.json")).value("checkitems", Json::array())) {
        std::string image = text(record, "attachedimage");
        if (const auto at = image.find("{origin}"); at != std::string::npos)
            record["attachedimage"] = image.replace(at, 8, origin);
        state->records.push_back(record);
    }
    const QByteArray photo = samplePhoto();
    context.server.handle(at("/upload/files/sample.png"), [photo](const Request&) { return picture(photo, "image/png"); });

    // Records filed with long texts make the list megabytes long.
    const qint64 wrapping = jsonBound(listReply(Json::array())) - jsonBound(Json::array());
    context.handle("/notesPallet/checkPalletMForDutyMan", [state](const Request&) { return json(listReply(state->records)); },
                   [state, wrapping](const Request&) { return wrapping + jsonBound(state->records); });

    const Json customers = sample(kSubsystem, QStringLiteral("customers.json"));
    context.handle("/notesPallet/ZBAPI_GET_CUSTOMER_DATA", [customers](const Request& request) {
        const std::string code = field(request, "custno").trimmed().toUpper().toStdString();
        const auto it = customers.find(code);
        if (it == customers.end())
            return json({{"code", 1}, {"msg", "查无此客户代码"}});  // no custname
        return json({{"code", 1}, {"custname", *it}});
    });

    context.handle("/notesPallet/notescreatePallet", [state](const Request& request) {
        const Json body = bodyJson(request);
        const char* const keys[] = {"customercode", "customername", "vehiclenumber", "customerusageqty", "qualifiedqty",
                                    "damagedqty", "rejectedqty", "imagecount", "rowcount"};
        Json values = Json::object();
        for (const char* key : keys)
            values[key] = requiredText(body, key);
        const std::string applicant = requiredText(body, "username");
        const std::string image = requiredText(body, "attachedImageStr");
        if (values["customername"].get_ref<const std::string&>().empty())
            return refused("资料不完整");
        const QDate today = QDate::currentDate();
        const std::string frmno = QStringLiteral("ZB%1%2")
                                      .arg(today.toString(QStringLiteral("yyyyMMdd")))
                                      .arg(++state->created, 3, 10, QLatin1Char('0'))
                                      .toStdString();
        Json record = {{"frmno", frmno}, {"form", "PalletManage"}, {"frmstate", "签核中"},
                       {"applyman", applicant}, {"inspector", applicant},
                       {"inspectdate", today.toString(QStringLiteral("yyyy/MM/dd")).toStdString()},
                       {"attachedimage", image}};
        record.update(values);
        state->records.insert(state->records.begin(), record);
        state->filed.push_back(frmno);
        if (state->filed.size() > kKeptPerKind) {
            const std::string oldest = state->filed.front();
            state->filed.pop_front();
            for (auto it = state->records.begin(); it != state->records.end(); ++it) {
                if (text(*it, "frmno") == oldest) {
                    state->records.erase(it);
                    break;
                }
            }
        }
        return json({{"code", 1}, {"frmname", "栈板管理单"}, {"frmno", frmno}, {"db", "pallet.nsf"},
                     {"docid", "DOC" + frmno}, {"server", "demo"}});
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(zhanbanguanli, registerPallets)
