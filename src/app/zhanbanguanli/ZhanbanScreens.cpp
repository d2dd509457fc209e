/*
 * Registers the pallet list screen with the main storyboard, and three snapshot builders made from
 * sample data: a list of four records, a create form filled in by a queued call, and a detail form
 * of one record. Each builder returns its screen wrapped in a navigation controller.
 */
#include "app/zhanbanguanli/ZhanbanScreens.h"
#include "app/core/Colors.h"

#include "app/core/GlobalConstants.h"
#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/widgets/PhotoAttachment.h"
#include "app/widgets/WidgetScreens.h"
#include "app/zhanbanguanli/ZhanbanSendViewController.h"
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>

namespace app {

namespace {

// Values follow i: counts are 10 + i used, 8 + i good and i % 2 broken, so i = 2 gives 12, 10 and
// 0; plate and customer cycle through three choices by i % 3.
ZhanbanData sampleRecord(int i)
{
    ZhanbanData r;
    r.frmno = QStringLiteral("ZB2026120%1").arg(i + 1);
    r.inspectdate = QStringLiteral("2026/12/0%1").arg(i + 1);
    r.vehiclenumber = QStringList{QStringLiteral("沪A12345"), QStringLiteral("苏E8K627"), QStringLiteral("浙B0P199")}[i % 3];
    r.customername = QStringList{QStringLiteral("华东物流"), QStringLiteral("申通包装"), QStringLiteral("宏远电子")}[i % 3];
    r.customercode = QStringLiteral("C10%1").arg(i);
    r.customerusageqty = QString::number(10 + i);
    r.qualifiedqty = QString::number(8 + i);
    r.damagedqty = QString::number(i % 2);
    r.rejectedqty = QStringLiteral("0");
    r.inspector = QStringLiteral("张三");
    return r;
}

QImage samplePallets()
{
    // Three filled bars, 120 wide and 18 high, start 28 apart at y 30, 58 and 86 on a 160 by 120
    // image.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colors::snapshotSky);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::snapshotWood);
    for (int row = 0; row < 3; ++row)
        p.drawRect(20, 30 + row * 28, 120, 18);
    return image;
}

} // namespace

void registerZhanbanScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("ZhanbanSendViewController"),
                                    [] { return new ZhanbanSendViewController; });
}

void registerZhanbanSnapshots()
{
    // The pallet and widget screens are registered before any snapshot is added, so their
    // storyboard names exist when a builder runs.
    registerZhanbanScreens();
    registerWidgetScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("zhanban-list"), [] {
        auto* list = new ZhanbanSendViewController;
        std::vector<ZhanbanData> rows;
        for (int i = 0; i < 4; ++i)
            rows.push_back(sampleRecord(i));
        rows[3].frmno.reset();  // not numbered yet: captions only
        showSampleRows(list, rows);
        return new ui::NavigationController(list);
    });
    SnapshotRegistry::add(QStringLiteral("zhanban-form"), [] {
        auto* form = new ZhanbanShenqingViewController;
        pointAtSilentServer(form);
        // Picked photos go to a fixed folder under the system temp location.
        form->photo().setFolder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                    .filePath(QStringLiteral("oa-snapshot-photo")));
        // The row edits are queued on the main queue with the form as context, so they run after
        // this builder has returned the wrapped form; each change of a row field is followed by
        // update() to show it.
        platform::MainQueue::main().runAsync([form] {
            form->companyNameRow().title = QStringLiteral("示例有限公司");
            form->companyNameRow().update();
            form->formNameRow().title = QStringLiteral("栈板管理单");
            form->formNameRow().update();
            form->customerCodeRow().subTitle = QStringLiteral("C100");
            form->customerCodeRow().update();
            form->customerNameRow().subTitle = QStringLiteral("华东物流");
            form->customerNameRow().update();
            form->applyPlateNumber(QStringLiteral("沪A12345"));
            form->useCountRow().text = QStringLiteral("12");
            form->useCountRow().update();
            form->savePickedPhoto(samplePallets());
        }, form);
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("zhanban-detail"), [] {
        auto* form = new ZhanbanShenqingViewController;
        pointAtSilentServer(form);
        // Detail type, shown with the first sample record.
        form->setFormType(ZhanbanShenqingViewController::FormType::detail);
        form->setZhanbandetailmodel(sampleRecord(0));
        return new ui::NavigationController(form);
    });
}

} // namespace app
