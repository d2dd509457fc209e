#include "app/qiesongdian/QiesongdianScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "app/qiesongdian/FuheViewController.h"
#include "app/qiesongdian/PowerCodeScans.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

namespace {

QiesongdianData samplePowerForm(int i)
{
    QiesongdianData form;
    form.frmno = QStringLiteral("QSD2026120%1").arg(i + 1);
    form.system = QStringList{QStringLiteral("一号主变系统"), QStringLiteral("二号配电系统"),
                              QStringLiteral("照明系统")}[i % 3];
    form.pdsname = QStringLiteral("东区配电室&#东区配电室");
    form.sbno = QStringLiteral("SB-10%1&#SB-11%1").arg(i);
    form.pno = QStringLiteral("P0%1&#P1%1").arg(i);
    form.rowcount = QStringLiteral("2");
    form.description = QStringLiteral("断开进线开关&#挂警示牌");
    return form;
}

} // namespace

void registerQiesongdianScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("QieSongdianViewController"),
                                    [] { return new QieSongdianViewController; });
    mainStoryboard().registerScreen(QiesongdianListViewController::EquipmentScanScreen,
                                    [] { return new ScanqiesongViewController; });
    mainStoryboard().registerScreen(QieSongdianViewController::CodeCheckScreen,
                                    [] { return new ScancheckViewController; });
    mainStoryboard().registerScreen(QStringLiteral("ScanlockViewController"),
                                    [] { return new ScanlockViewController; });
}

void registerQiesongdianSnapshots()
{
    registerQiesongdianScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("qiesongdian-lists"), [] {
        auto* pager = new QieSongdianViewController;
        auto* cuts = static_cast<QiedianViewController*>(pager->viewControllers().front());
        std::vector<QiesongdianData> rows;
        for (int i = 0; i < 3; ++i)
            rows.push_back(samplePowerForm(i));
        rows[2].rowcount = QStringLiteral("1");
        rows.push_back(QiesongdianData{});   // a form without a number shows an empty row
        showSampleRows(cuts, rows);
        return new ui::NavigationController(pager);
    });
    SnapshotRegistry::add(QStringLiteral("qiesongdian-fuhe"), [] {
        auto* list = new FuheViewController;
        list->setFuhes(FuheViewController::candidates(QStringLiteral("李四,王五,赵六")));
        return new ui::NavigationController(list);
    });
}

} // namespace app
