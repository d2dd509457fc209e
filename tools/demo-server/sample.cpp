// Sample records: batch "PC2026-001" has a record waiting in each step, "PC2026-002" one waiting
// for sampling, "PC2026-000" none. A record is found by batch number or by its code (its form
// number) only in the step it waits in; a save moves it on to the next step, so one record can
// be walked through sampling, confirmation and receipt.

#include "DemoServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

using namespace demo;

const QString kSubsystem = QStringLiteral("sample");

QByteArray recordPhoto()
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(214, 224, 232));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 150, 90));
    painter.drawEllipse(40, 30, 80, 60);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct SampleState {
    Json records = Json::array();
    std::string frmname;
};

// What the phone gets of a record: the sample without the server's own bookkeeping.
Json shown(const Json& record)
{
    Json out = record;
    out.erase("pcno");
    out.erase("step");
    return out;
}

Reply found(const SampleState& state, const char* key, const std::string& value, int step)
{
    Json items = Json::array();
    for (const Json& record : state.records)
        if (record.value(key, std::string()) == value && record.value("step", 0) == step)
            items.push_back(shown(record));
    return json({{"code", 1}, {"msg", "ok"}, {"checkitems", items}});
}

void registerSamples(Context& context)
{
    auto state = std::make_shared<SampleState>();
    const Json samples = sample(kSubsystem, QStringLiteral("records.json"));
    state->frmname = samples.value("frmname", std::string());
    const std::string origin = context.origin().toStdString();
    for (Json record : samples.value("records", Json::array())) {
        if (record.contains("mage") && record["mage"].is_string()) {
            std::string image = record["mage"].get<std::string>();
            if (const auto at = image.find("{origin}"); at != std::string::npos)
                record["mage"] = image.replace(at, 8, origin);
        }
        state->records.push_back(record);
    }
    const QByteArray photo = recordPhoto();
    context.server.handle(at("/upload/sample/record.png"), [photo](const Request&) {
        return Reply{200, photo, {{"Content-Type", "image/png"}}};
    });

    context.handle("/notesdyrlqy/checkQYJLForDutyManpcno", [state](const Request& request) {
        return found(*state, "pcno", field(request, "pcno").toStdString(), field(request, "key").toInt());
    });
    context.handle("/notesdyrlqy/checkQYJLForDutyMan", [state](const Request& request) {
        return found(*state, "frmnob", field(request, "frmnob").toStdString(), field(request, "key").toInt());
    });

    context.handle("/notesdyrlqy/notesOperate", [state](const Request& request) {
        const int step = field(request, "key").toInt();
        const std::string frmnob = field(request, "frmnob").toStdString();
        for (Json& record : state->records) {
            if (record.value("frmnob", std::string()) != frmnob || record.value("step", 0) != step)
                continue;
            // Every kept value is read before any is written: a refused save changes nothing.
            const auto value = [&](const char* key) { return keptField(request, key).toStdString(); };
            Json saved = Json::object();
            if (step == 1)
                saved = {{"plasticbinderid", value("plasticbinderid")}, {"samplingtime", value("samplingtime")}};
            else if (step == 2)
                saved = {{"mage", value("mage")}, {"accompanyflow", value("accompanyman")},
                         {"confirmcount", record.value("confirmcount", 0) + 1}};
            else
                saved = {{"mage2", value("mage2")}};
            record.update(saved);
            record["step"] = step + 1;
            return json({{"code", 1}, {"msg", "保存成功"}, {"frmname", state->frmname}, {"frmno", frmnob},
                         {"db", "sample.nsf"}, {"docid", "DOC" + frmnob}, {"server", "demo"}});
        }
        return refused("该取样单不在此步骤");
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(sample, registerSamples)
