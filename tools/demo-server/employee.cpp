// The HR record: the demo user's record, and the two writes, which change it, so that the
// record shown after a save holds what was saved.

#include "DemoServer.h"

#include <memory>

namespace {

using namespace demo;

Json* sectionTitled(Json& record, const char* title)
{
    if (!record.contains("details") || !record["details"].is_array())
        return nullptr;
    for (Json& section : record["details"]) {
        if (section.value("title", std::string()) == title && section.contains("subproject")
            && section["subproject"].is_array())
            return &section["subproject"];
    }
    return nullptr;
}

std::string text(const Json& body, const char* key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void registerEmployee(Context& context)
{
    auto& server = context.server;
    auto record = std::make_shared<Json>(sample(QStringLiteral("employee"), QStringLiteral("record.json")));

    server.handle(at("/noteszzygzl/GET_PERSONAL_BASIC"), [record](const Request&) { return json(*record); });

    server.handle(at("/noteszzygzl/FAMST_COMMUNICATION_OPERATION"), [record](const Request& request) {
        const Json body = request.json();
        if (!body.is_object())
            return refused("请求数据错误");
        Json* basic = sectionTitled(*record, "个人基本信息");
        Json* contact = sectionTitled(*record, "通讯信息");
        if (!basic || basic->empty() || !contact || contact->empty())
            return refused("未找到员工资料");
        (*basic)[0]["zfamst"] = text(body, "zfamst");
        for (const char* key : {"city", "locat", "telephone", "email", "zecontact"})
            (*contact)[0][key] = text(body, key);
        return json({{"code", 1}, {"msg", "通讯信息修改成功"}});
    });

    server.handle(at("/noteszzygzl/RELATIONS_OPERATION"), [record](const Request& request) {
        const Json body = request.json();
        if (!body.is_object())
            return refused("请求数据错误");
        Json* family = sectionTitled(*record, "家庭成员/社会关系");
        if (!family)
            return refused("未找到员工资料");
        Json member = Json::object();
        for (const char* key : {"famsa", "fanam", "favor", "gender", "fgbdt", "ztitle", "zsevorg", "zalive", "znotes"})
            member[key] = text(body, key);
        const std::string oldfamsa = text(body, "oldfamsa");
        if (oldfamsa.empty()) {
            family->push_back(member);
            return json({{"code", 1}, {"msg", "家庭成员新增成功"}});
        }
        // The member is found by its old key values.
        for (Json& existing : *family) {
            if (text(existing, "famsa") == oldfamsa && text(existing, "fanam") == text(body, "oldfanam")
                && text(existing, "favor") == text(body, "oldfavor")
                && text(existing, "gender") == text(body, "oldgender")) {
                existing = member;
                return json({{"code", 1}, {"msg", "家庭成员修改成功"}});
            }
        }
        return refused("未找到该家庭成员");
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(employee, registerEmployee)
