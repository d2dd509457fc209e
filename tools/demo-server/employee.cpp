// The HR record: the demo user's record, and the two writes, which change it, so that the
// record shown after a save holds what was saved. A write names every field it sets; the
// members added to the family list are kept up to kKeptPerKind, the oldest added dropped.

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

// A text of a kept record ("" when it is not one).
std::string text(const Json& record, const char* key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void registerEmployee(Context& context)
{
    auto record = std::make_shared<Json>(sample(QStringLiteral("employee"), QStringLiteral("record.json")));
    auto added = std::make_shared<std::size_t>(0);   // members added at the end of the family list

    context.handle("/noteszzygzl/GET_PERSONAL_BASIC", [record](const Request&) { return json(*record); });

    context.handle("/noteszzygzl/FAMST_COMMUNICATION_OPERATION", [record](const Request& request) {
        const Json body = bodyJson(request);
        const std::string status = requiredText(body, "zfamst");
        Json contactValues = Json::object();
        for (const char* key : {"city", "locat", "telephone", "email", "zecontact"})
            contactValues[key] = requiredText(body, key);
        Json* basic = sectionTitled(*record, "个人基本信息");
        Json* contact = sectionTitled(*record, "通讯信息");
        if (!basic || basic->empty() || !contact || contact->empty())
            return refused("未找到员工资料");
        (*basic)[0]["zfamst"] = status;
        for (const auto& [key, value] : contactValues.items())
            (*contact)[0][key] = value;
        return json({{"code", 1}, {"msg", "通讯信息修改成功"}});
    });

    context.handle("/noteszzygzl/RELATIONS_OPERATION", [record, added](const Request& request) {
        const Json body = bodyJson(request);
        Json member = Json::object();
        for (const char* key : {"famsa", "fanam", "favor", "gender", "fgbdt", "ztitle", "zsevorg", "zalive", "znotes"})
            member[key] = requiredText(body, key);
        const std::string oldfamsa = requiredText(body, "oldfamsa");
        const std::string oldfanam = bodyText(body, "oldfanam"), oldfavor = bodyText(body, "oldfavor"),
                          oldgender = bodyText(body, "oldgender");
        Json* family = sectionTitled(*record, "家庭成员/社会关系");
        if (!family)
            return refused("未找到员工资料");
        if (oldfamsa.empty()) {
            family->push_back(member);
            if (++*added > kKeptPerKind) {
                family->erase(family->end() - Json::difference_type(*added));
                --*added;
            }
            return json({{"code", 1}, {"msg", "家庭成员新增成功"}});
        }
        // The member is found by its old key values.
        for (Json& existing : *family) {
            if (text(existing, "famsa") == oldfamsa && text(existing, "fanam") == oldfanam
                && text(existing, "favor") == oldfavor && text(existing, "gender") == oldgender) {
                existing = member;
                return json({{"code", 1}, {"msg", "家庭成员修改成功"}});
            }
        }
        return refused("未找到该家庭成员");
    });
}

} // namespace

OA_DEMO_SUBSYSTEM(employee, registerEmployee)
