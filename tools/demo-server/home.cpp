// The home page's lists: headquarters and company notices and questionnaires, whose addresses
// lead to small pages served here, so that a tapped row opens something; and the company's own
// site, which the sign-in screen's "访问公司网站" opens in the browser (./run --demo sets its
// address).

#include "DemoServer.h"

namespace {

using namespace demo;

// The sample with "{origin}" in its addresses replaced by this server's address.
Json withOrigin(const QString& name, const QString& origin)
{
    QString text = QString::fromStdString(sample(QStringLiteral("home"), name).dump());
    text.replace(QStringLiteral("{origin}"), origin);
    return Json::parse(text.toStdString(), nullptr, false);
}

Reply page(const QString& title, const QString& body)
{
    const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=device-width\">"
                                        "<title>%1</title></head><body style=\"font-family:sans-serif;"
                                        "padding:16px\"><h3>%1</h3>%2</body></html>")
                             .arg(title.toHtmlEscaped(), body);
    return {200, html.toUtf8(), {{"Content-Type", "text/html; charset=utf-8"}}};
}

void registerHome(Context& context)
{
    auto& server = context.server;
    const QString origin = context.origin();
    // The lists are asked for with a JSON object of the reader's parameters.
    const auto list = [&context](const char* path, const Json& reply) {
        context.handle(path, [reply](const Request& request) {
            bodyJson(request);
            return json(reply);
        });
    };
    list("/main/notesreceiveZbgg", withOrigin(QStringLiteral("headquarters.json"), origin));
    list("/main/notesreceiveGsgg", withOrigin(QStringLiteral("company.json"), origin));
    list("/main/notesreceiveQuestion", withOrigin(QStringLiteral("questionnaires.json"), origin));

    // A questionnaire run by an outside survey site: the company's page holds it in a frame of
    // that site, here this server under another host name (another origin), so that typing in
    // a form the company's page cannot reach can be tried.
    const quint16 port = context.port;
    server.handle(QStringLiteral("/pages/hosted-questionnaire"), [port](const Request& request) {
        QUrl form(QStringLiteral("http://localhost:%1/pages/questionnaire").arg(port));
        form.setQuery(request.query);
        return page(QStringLiteral("问卷调查"),
                    QStringLiteral("<p>本问卷由外部问卷平台提供。</p><iframe src=\"%1\" style=\"width:100%;"
                                   "height:420px;border:1px solid #ccc\"></iframe>")
                        .arg(form.toString(QUrl::FullyEncoded).toHtmlEscaped()));
    });
    server.handle(QStringLiteral("/pages/notice"), [](const Request& request) {
        const QString id = request.query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
        return page(QStringLiteral("公告 ") + id, QStringLiteral("<p>这是示例公告的正文。</p>"));
    });
    server.handle(QStringLiteral("/pages/company"), [](const Request&) {
        return page(QStringLiteral("示例集团"), QStringLiteral("<p>这是示例集团的公司网站。</p>"));
    });
    // A questionnaire: what it was given, questions to answer and a link to its second page,
    // which asks for a longer answer; so that typing in a page, and going back in it, can be tried,
    // with fields that take keys without a keyboard's text (a number, a date, a time, a list).
    server.handle(QStringLiteral("/pages/questionnaire"), [](const Request& request) {
        const QString field = QStringLiteral("style=\"width:90%;font-size:16px\"");
        if (request.query.queryItemValue(QStringLiteral("page")) == QLatin1String("2")) {
            return page(QStringLiteral("问卷调查（二）"),
                        QStringLiteral("<p><label>其他建议：<br><textarea name=\"more\" rows=\"4\" %1>"
                                       "</textarea></label></p>").arg(field));
        }
        QString rows;
        for (const char* key : {"key", "username", "ou1", "ou2"}) {
            const QString value = request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
            rows += QStringLiteral("<p>%1: %2</p>").arg(QString::fromLatin1(key), value.toHtmlEscaped());
        }
        QUrlQuery next = request.query;
        next.addQueryItem(QStringLiteral("page"), QStringLiteral("2"));
        rows += QStringLiteral("<p><label>您对本项的意见：<br><input name=\"answer\" %1></label></p>"
                               "<p><label>评分（1-10）：<br><input name=\"score\" type=\"number\" min=\"1\" max=\"10\" %1></label></p>"
                               "<p><label>参与日期：<br><input name=\"day\" type=\"date\" %1></label></p>"
                               "<p><label>方便的时间：<br><input name=\"time\" type=\"time\" %1></label></p>"
                               "<p><label>所在园区：<br><select name=\"site\" %1><option>总部园区</option>"
                               "<option>东区</option><option>西区</option><option>南区</option></select></label></p>"
                               "<p><a href=\"?%2\">下一页</a></p>")
                    .arg(field, next.toString(QUrl::FullyEncoded).toHtmlEscaped());
        return page(QStringLiteral("问卷调查"), rows);
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(home, registerHome)
