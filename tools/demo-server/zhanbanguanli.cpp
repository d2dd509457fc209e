// Pallet records: a list with and without form numbers (one with a photo), customer lookups
// (C100-C400; any other code is unknown), a create that puts the record at the top of the list,
// and an upload that keeps the photo and serves it back.

#include "DemoServer.h"

#include <QDate>
#include <QFile>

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

std::string text(const Json& body, const char* key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct PalletState {
    Json records = Json::array();
    int created = 0;
    int uploads = 0;
};

void registerPallets(Context& context)
{
    auto& server = context.server;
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
    server.handle(at("/upload/files/sample.png"), [photo](const Request&) { return picture(photo, "image/png"); });

    server.handle(at("/notesPallet/checkPalletMForDutyMan"), [state](const Request&) {
        return json({{"code", 1}, {"msg", "ok"}, {"db", "pallet.nsf"}, {"server", "demo"},
                     {"checkitems", state->records}});
    });

    const Json customers = sample(kSubsystem, QStringLiteral("customers.json"));
    server.handle(at("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), [customers](const Request& request) {
        const std::string code = field(request, "custno").trimmed().toUpper().toStdString();
        const auto it = customers.find(code);
        if (it == customers.end())
            return json({{"code", 1}, {"msg", "查无此客户代码"}});  // no custname
        return json({{"code", 1}, {"custname", *it}});
    });

    server.handle(at("/notesPallet/notescreatePallet"), [state](const Request& request) {
        const Json body = request.json();
        if (!body.is_object() || text(body, "customername").empty())
            return refused("资料不完整");
        const QDate today = QDate::currentDate();
        const std::string frmno = QStringLiteral("ZB%1%2")
                                      .arg(today.toString(QStringLiteral("yyyyMMdd")))
                                      .arg(++state->created, 3, 10, QLatin1Char('0'))
                                      .toStdString();
        Json record = {{"frmno", frmno}, {"form", "PalletManage"}, {"frmstate", "签核中"},
                       {"applyman", text(body, "username")}, {"inspector", text(body, "username")},
                       {"inspectdate", today.toString(QStringLiteral("yyyy/MM/dd")).toStdString()},
                       {"attachedimage", text(body, "attachedImageStr")}};
        for (const char* key : {"customercode", "customername", "vehiclenumber", "customerusageqty", "qualifiedqty",
                                "damagedqty", "rejectedqty", "imagecount", "rowcount"})
            record[key] = text(body, key);
        state->records.insert(state->records.begin(), record);
        return json({{"code", 1}, {"frmname", "栈板管理单"}, {"frmno", frmno}, {"db", "pallet.nsf"},
                     {"docid", "DOC" + frmno}, {"server", "demo"}});
    });

    // The photo is kept and served at the address the reply gives. Code "1" as a text, as the
    // upload service writes it.
    server.handle(at("/main/upload"), [state, origin, &server](const Request& request) {
        QByteArray bytes;
        for (const auto& part : request.parts())
            if (part.name == "file")
                bytes = part.data;
        if (bytes.isEmpty())
            return json({{"code", "0"}, {"msg", "没有文件"}});
        const QString name = QStringLiteral("/upload/files/photo-%1.jpg").arg(++state->uploads);
        server.handle(QStringLiteral("/NotesAPI") + name, [bytes](const Request&) { return picture(bytes, "image/jpeg"); });
        return json({{"code", "1"}, {"success", true}, {"fileName", "image.png"}, {"fileType", "image/*"},
                     {"httpurl", origin + "/NotesAPI" + name.toStdString()}});
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(zhanbanguanli, registerPallets)
