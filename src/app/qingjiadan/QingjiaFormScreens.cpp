/*
 * Registers the leave form and its type list with the main storyboard under their screen names. It
 * also adds four snapshot views, each wrapped in a navigation controller: the form as first built,
 * the form with formmain "1", a filled-in two-line detail record, and the type list.
 */
#include "app/qingjiadan/QingjiaFormScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/qingjiadan/QingjiaShenqingViewController.h"
#include "app/qingjiadan/TypeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerQingjiaFormScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("QingjiaShenqingViewController"),
                                    [] { return new QingjiaShenqingViewController; });
    mainStoryboard().registerScreen(QStringLiteral("TypeViewController"), [] { return new TypeViewController; });
}

void registerQingjiaFormSnapshots()
{
    // The snapshot set registers the screens itself, so the snapshot tool needs only this one
    // call.
    registerQingjiaFormScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("leave-form"), [] {
        return new ui::NavigationController(new QingjiaShenqingViewController);
    });
    SnapshotRegistry::add(QStringLiteral("leave-form-outing"), [] {
        auto* form = new QingjiaShenqingViewController;
        form->formmain = QStringLiteral("1");
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("leave-form-detail"), [] {
        auto* form = new QingjiaShenqingViewController;
        form->setFormType(FormType::detail);
        QingjiaData record;
        record.frmno = QStringLiteral("QJ20261201001");
        // form "frmMain" makes the detail view name the form 请假单 rather than 公出单.
        record.form = QStringLiteral("frmMain");
        record.frmstate = QStringLiteral("签核中");
        record.agentman = QStringLiteral("李四");
        record.totalresthours = QStringLiteral("12");
        record.daysdescription = QStringLiteral("家事");
        record.cancelabsence = QStringLiteral("1");
        record.fdate = QStringLiteral("2026/12/01,2026/12/03");
        record.ftime = QStringLiteral("08:00,08:00");
        record.tdate = QStringLiteral("2026/12/01,2026/12/03");
        record.ttime = QStringLiteral("17:00,12:00");
        record.type = QStringLiteral("事假,年休假");
        record.hours = QStringLiteral("8,4");
        form->qingjiadetailmodel = record;
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("leave-type-list"), [] {
        return new ui::NavigationController(new TypeViewController);
    });
}

} // namespace app
