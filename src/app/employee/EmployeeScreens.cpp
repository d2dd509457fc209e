/*
 * Registers the record screen with the main storyboard and five snapshot scenes of it, and builds
 * the sample record those scenes show. Each scene is a record controller whose requests go to a
 * local listener that never answers. On its first appearance it stores the sample record directly,
 * then drives the screen into the chosen state: edit mode, a focused field, a scroll or the family
 * dialog.
 */
#include "app/employee/EmployeeScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/employee/BasicInfoCell.h"
#include "app/employee/EmployeeTableViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"

#include <QHostAddress>
#include <QTcpServer>

namespace app {

namespace {

// The record screen as a person sees it once the record has arrived: viewing, editing, with
// the marital-status wheel up, scrolled to the family, or with the family dialog open on the
// spouse.
class EmployeeSnapshotScreen : public EmployeeTableViewController {
public:
    // Viewing and FamilySection leave the screen out of edit mode; Editing and MaritalWheel enter
    // it.
    enum class Shown { Viewing, FamilySection, Editing, MaritalWheel, FamilyDialog };
    explicit EmployeeSnapshotScreen(Shown shown)
        : m_shown(shown)
    {
        // Requests go to a local port that takes them and never answers, so no failure covers
        // the picture.
        auto* silent = new QTcpServer(this);
        // Listening with no port named takes any free local port, which serverPort then reports.
        // The listener is the screen's child, so it lives exactly as long as the screen.
        silent->listen(QHostAddress::LocalHost);
        setBaseURL(QStringLiteral("http://127.0.0.1:%1/NotesAPI").arg(silent->serverPort()));
    }

protected:
    void viewDidAppear() override
    {
        // Any later appearance leaves the screen as it is, without storing the record or redoing
        // the state again.
        if (m_done)
            return;
        m_done = true;
        const EmployeeData data = sampleEmployeeData();
        storeEmployeeData(data);
        // The marital-wheel scene enters edit mode before focusing, so the field is editable when
        // it takes the focus.
        if (m_shown == Shown::Editing || m_shown == Shown::MaritalWheel)
            enterEditMode();
        if (m_shown == Shown::MaritalWheel) {
            // Laying out first makes the row's cell exist; otherwise cellForRow can find none and
            // the focus step is skipped.
            tableView()->layoutIfNeeded();
            // Row {0, 0}, section 3 and details[3] depend on the sample's order, with the basic
            // section first and the family fourth; reordering the sample breaks these scenes.
            if (auto* basic = dynamic_cast<BasicInfoCell*>(tableView()->cellForRow({0, 0})))
                basic->maritalStatusTextField->becomeFirstResponder();
        }
        if (m_shown == Shown::FamilySection) {
            tableView()->layoutIfNeeded();
            tableView()->scrollToRow({3, 0}, ui::TableView::ScrollPosition::Top, false);
        }
        if (m_shown == Shown::FamilyDialog)
            showFamilyMemberDialog(data.details[3].subproject[0]);
    }

private:
    Shown m_shown;
    bool m_done = false;
};

} // namespace

EmployeeData sampleEmployeeData()
{
    // Sets only the listed fields; the rest stay empty, as a missing or null key would leave them.
    auto entry = [](std::initializer_list<std::pair<std::optional<QString> Subproject::*, const char*>> values) {
        Subproject s;
        for (const auto& [field, value] : values)
            s.*field = QString::fromUtf8(value);
        return s;
    };
    EmployeeData data;
    data.code = 1;
    data.msg = QStringLiteral("查询成功");
    // Five sections in a fixed order, each with an empty data text and one entry, except the
    // family section, which has two.
    data.details = {
        {kBasicSectionTitle, {}, {entry({{&Subproject::sname, "张伟"}, {&Subproject::zgesch, "男"},
                                         {&Subproject::zgbdat, "1988/05/17"}, {&Subproject::zracky, "汉族"},
                                         {&Subproject::zfamst, "初婚"}, {&Subproject::zhtown, "江苏苏州"},
                                         {&Subproject::zeducation, "本科"}})}},
        {kIdentitySectionTitle, {}, {entry({{&Subproject::ictyp, "居民身份证"},
                                            {&Subproject::icnum, "320500198805170000"}})}},
        {kContactSectionTitle, {}, {entry({{&Subproject::city, "江苏省苏州市姑苏区人民路100号"},
                                           {&Subproject::locat, "江苏省苏州市工业园区星湖街328号"},
                                           {&Subproject::telephone, "13800001234"},
                                           {&Subproject::email, "zhangwei@example.com"},
                                           {&Subproject::zecontact, "李娜 配偶 13900005678"}})}},
        {kFamilySectionTitle, {}, {entry({{&Subproject::famsa, "配偶"}, {&Subproject::fanam, "李"},
                                          {&Subproject::favor, "娜"}, {&Subproject::gender, "女"},
                                          {&Subproject::fgbdt, "1990/03/02"}, {&Subproject::ztitle, "妻子"},
                                          {&Subproject::zsevorg, "苏州第一中学"}, {&Subproject::zalive, "存"},
                                          {&Subproject::znotes, "13900005678"}}),
                                   entry({{&Subproject::famsa, "子"}, {&Subproject::fanam, "张"},
                                          {&Subproject::favor, "小明"}, {&Subproject::gender, "男"},
                                          {&Subproject::fgbdt, "2016/09/12"}, {&Subproject::ztitle, "儿子"},
                                          {&Subproject::zsevorg, "星湖小学"}, {&Subproject::zalive, "存"}})}},
        {kEducationSectionTitle, {}, {entry({{&Subproject::slart, "本科"}, {&Subproject::insti, "南京大学"},
                                             {&Subproject::sland, "中国"}, {&Subproject::slabs, "工学学士"},
                                             {&Subproject::sltp1, "学士"}, {&Subproject::zmajor, "计算机科学与技术"},
                                             {&Subproject::zfaculty, "计算机系"}, {&Subproject::zedusys, "4年"},
                                             {&Subproject::zengrade, "CET-6"}})}},
    };
    return data;
}

void registerEmployeeScreens()
{
    // The record screen is built on demand under this name.
    mainStoryboard().registerScreen(QStringLiteral("EmployeeTableViewController"),
                                    [] { return new EmployeeTableViewController; });
}

void registerEmployeeSnapshots()
{
    using Shown = EmployeeSnapshotScreen::Shown;
    // Each snapshot name is paired with the state its scene shows.
    const std::pair<const char*, Shown> shots[] = {
        {"employee-record", Shown::Viewing},
        {"employee-record-family", Shown::FamilySection},
        {"employee-record-editing", Shown::Editing},
        {"employee-marital-wheel", Shown::MaritalWheel},
        {"employee-family-dialog", Shown::FamilyDialog},
    };
    for (const auto& [name, shown] : shots) {
        // The binding is copied into an init-capture because C++17 lambdas cannot capture
        // structured bindings. Each call builds a new scene inside a new navigation controller.
        ui::SnapshotRegistry::add(QString::fromLatin1(name), [shown = shown] {
            return new ui::NavigationController(new EmployeeSnapshotScreen(shown));
        });
    }
}

} // namespace app
