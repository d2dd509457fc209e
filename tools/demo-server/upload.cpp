// Photo uploads, from every form that attaches one (pallets, sampling, power cut and restore):
// each upload is kept and served at the address its reply gives, whatever its file name (the
// client names every upload "image.png"). The latest kKeptPerKind uploads are kept, within
// kKeptPhotoBytes together; past either, the oldest goes.

#include "DemoServer.h"

#include <QUrl>

#include <deque>
#include <map>
#include <memory>

namespace {

using namespace demo;

struct Photos {
    std::map<int, QByteArray> kept;   // upload number -> its bytes
    std::deque<int> order;            // upload numbers, the oldest first
    qint64 bytes = 0;
    int uploads = 0;

    int keep(QByteArray photo)
    {
        const int number = ++uploads;
        bytes += photo.size();
        kept.emplace(number, std::move(photo));
        order.push_back(number);
        while (order.size() > kKeptPerKind || bytes > kKeptPhotoBytes) {
            const auto oldest = kept.find(order.front());
            bytes -= oldest->second.size();
            kept.erase(oldest);
            order.pop_front();
        }
        return number;
    }
};

void registerUpload(Context& context)
{
    auto photos = std::make_shared<Photos>();
    const QString origin = context.origin();

    // One route serves them all, so the routes do not grow with the uploads.
    context.server.handle(at("/upload/photo"), [photos](const Request& request) {
        bool good = false;
        const int number = request.query.queryItemValue(QStringLiteral("id")).toInt(&good);
        const auto it = good ? photos->kept.find(number) : photos->kept.end();
        if (it == photos->kept.end())
            return Reply{404, R"({"code":-404,"msg":"no such photo"})", {}};
        return Reply{200, it->second, {{"Content-Type", "image/jpeg"}}};
    });
    // Code "1" as a text, as the upload service writes it.
    context.handle("/main/upload", [photos, origin](const Request& request) {
        QByteArray bytes;
        for (const auto& part : request.parts()) {
            if (part.name == "file")
                bytes = part.data;
        }
        if (bytes.isEmpty())
            return json({{"code", "0"}, {"msg", "没有文件"}});
        const int number = photos->keep(std::move(bytes));
        const QString address = origin + at("/upload/photo") + QStringLiteral("?id=%1").arg(number);
        return json({{"code", "1"}, {"success", true}, {"fileName", "image.png"}, {"fileType", "image/*"},
                     {"httpurl", address.toStdString()}});
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(upload, registerUpload)
