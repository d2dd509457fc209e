#pragma once
// The HR record screen opened as the workbench opens it, over the loopback stand-in server,
// with a record of five sections: the basic data, the identity, the contact data, a spouse and
// a son, and one education record.

#include "app/core/User.h"
#include "app/employee/BasicInfoCell.h"
#include "app/employee/ContactInfoCell.h"
#include "app/employee/EmployeeTableViewController.h"
#include "support/AppScreenTest.h"
#include "support/InputProbes.h"
#include "tableview/Finger.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WindowLock.h"
#include "support/WaitProbes.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

// Every value is a string; a key given twice keeps its last value, since operator[] overwrites.
inline Json entry(std::initializer_list<std::pair<const char*, const char*>> values)
{
    Json e = Json::object();
    for (const auto& [key, value] : values)
        e[key] = value;
    return e;
}

inline Json section(const char* title, Json entries)
{
    return {{"title", title}, {"data", ""}, {"subproject", std::move(entries)}};
}

// The marital value can be chosen, so tests can load one the wheel knows or one it does not.
inline Json basicSection(const char* zfamst = "初婚")
{
    return section("个人基本信息", Json::array({entry({{"sname", "张伟"}, {"zgesch", "男"}, {"zfamst", zfamst}})}));
}

// Each text of the contact entry can be set; passing "" for the last gives an empty emergency
// contact.
inline Json contactSection(const char* email = "zw@example.com", const char* city = "苏州",
                           const char* locat = "园区", const char* telephone = "13800001234",
                           const char* zecontact = "李娜 配偶")
{
    return section("通讯信息", Json::array({entry({{"city", city}, {"locat", locat}, {"telephone", telephone},
                                                   {"email", email}, {"zecontact", zecontact}})}));
}

// Two members: the first with every field, the second with only four keys.
inline Json familySection()
{
    return section("家庭成员/社会关系",
                   Json::array({entry({{"famsa", "配偶"}, {"fanam", "李"}, {"favor", "娜"}, {"gender", "女"},
                                       {"fgbdt", "1990/03/02"}, {"ztitle", "妻子"}, {"zalive", "存"}}),
                                entry({{"famsa", "子"}, {"fanam", "张"}, {"favor", "小明"}, {"gender", "男"}})}));
}

inline Json recordWith(Json sections)
{
    return {{"code", 1}, {"msg", "ok"}, {"details", std::move(sections)}};
}

// Five sections in this order: basic data, identity, contact, family, education; the tests reach
// them as sections 0 to 4.
inline Json sampleRecord()
{
    return recordWith(Json::array({basicSection(),
                                   section("身份信息", Json::array({entry({{"ictyp", "身份证"}, {"icnum", "3205"}})})),
                                   contactSection(), familySection(),
                                   section("教育信息", Json::array({entry({{"slart", "本科"}})}))}));
}

class EmployeeScreenTest : public AppScreenTest {
protected:
    // Answered by open() with the record.
    static constexpr const char* kRecordPath = "/noteszzygzl/GET_PERSONAL_BASIC";
    // Counted by tapEditButton(): a new request here means a save went out.
    static constexpr const char* kContactPath = "/noteszzygzl/FAMST_COMMUNICATION_OPERATION";
    static constexpr const char* kFamilyPath = "/noteszzygzl/RELATIONS_OPERATION";

    void SetUp() override
    {
        AppScreenTest::SetUp();
        // Set before open() pushes any screen.
        app::User::shared().setJobnumber(QStringLiteral("E1001"));
    }

    app::EmployeeTableViewController* open(const Json& record = sampleRecord())
    {
        // Registered before the push, so the screen's first request for the record already finds
        // its reply.
        server.replyJson(path(kRecordPath), record);
        screen = push(new app::EmployeeTableViewController);
        // Waits up to the ceiling; a timeout fails the test but still returns the screen.
        EXPECT_TRUE(probes::waitUntil([&] { return screen->employeeData().has_value(); }, probes::kWaitCeilingMs));
        settle();
        return screen;
    }

    ui::TableView* table() const { return screen->tableView(); }

    // Events first, then layout, then the events that layout posts, so cells exist and their
    // updates have run.
    void settle()
    {
        probes::flushEvents();
        table()->layoutIfNeeded();
        probes::flushEvents();
    }

    template <class Cell>
    Cell* cellAt(const ui::IndexPath& path)
    {
        // Laid out first so that the visible rows have cells; the cast gives null for a row
        // without one, such as a row scrolled away, or for a cell of another type.
        table()->layoutIfNeeded();
        return dynamic_cast<Cell*>(table()->cellForRow(path));
    }

    template <class Cell>
    Cell* showRow(const ui::IndexPath& path)
    {
        // Scrolled to the top without animation, so the cell exists at once.
        table()->scrollToRow(path, ui::TableView::ScrollPosition::Top, false);
        return cellAt<Cell>(path);
    }

    void tapRow(const ui::IndexPath& path)
    {
        table()->scrollToRow(path, ui::TableView::ScrollPosition::Top, false);
        table()->layoutIfNeeded();
        // The row's rect is in content coordinates; less the content offset, it becomes a point in
        // the table's own view, where the finger taps.
        const QPointF point = table()->rectForRow(path).center() - table()->contentOffset();
        Finger(table()).tap(point.toPoint());
        probes::flushEvents();
    }

    // The "新增" button in the family section's header.
    ui::Button* addButton()
    {
        // The header of section 3 must be laid out before its button can be found.
        table()->scrollToRow({3, 0}, ui::TableView::ScrollPosition::Middle, false);
        table()->layoutIfNeeded();
        return probe::findButton(table()->headerView(3), QStringLiteral("新增"));
    }

    // "编辑" or "保存", then the 0.3-second wait for its action.
    void tapEditButton()
    {
        // The mode and the number of save requests are noted before the tap, so the wait can tell
        // that the tap has had an effect.
        const bool editing = screen->isEditable();
        const int saves = countTo(kContactPath);
        probe::tap(screen->editButton());
        probes::waitUntil([&] {
            // Any one of these ends the wait: the mode flips, an alert shows, a toast has text, or
            // a save reached the server.
            return screen->isEditable() != editing || probes::presentedAlert() != nullptr
                || ui::Toast::lastMessage().size() > 0 || countTo(kContactPath) > saves;
        }, probes::kWaitCeilingMs);
        settle();
    }

    bool locked() const { return ui::WindowLock::isLocked(window.get()); }

    // The request's own keys: what the request functions add for the device and the session
    // left out.
    static Json ownKeys(Json body)
    {
        // Erasing a key the body lacks leaves the object as it was.
        for (const char* key : {"PhoneAppType", "PhoneDeviceBrand", "PhoneSystemModel", "PhoneSystemDevice",
                                "PhoneSystemVersion", "verson", "mobile", "token"})
            body.erase(key);
        return body;
    }

    // Set by open(); helpers that use it must run after open().
    app::EmployeeTableViewController* screen = nullptr;
};
