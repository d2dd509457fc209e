/*
 * Registers the power-form screens with the main storyboard by name and builds four preview
 * snapshots of them from sample data. registerQiesongdianSnapshots calls
 * registerQiesongdianScreens first, so any screen a snapshot opens by name can be made. The
 * snapshots share one sample record from samplePowerForm. Each snapshot returns its screen wrapped
 * in a navigation controller, and for the form snapshot the screen is loaded before notifications
 * are posted to it.
 */
#include "app/qiesongdian/QiesongdianScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "app/qiesongdian/FuheViewController.h"
#include "app/qiesongdian/PowerCodeScans.h"
#include "app/qiesongdian/QiesongdianLists.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "app/qiesongdian/QiesongdianSendViewController.h"
#include "app/qiesongdian/QiesongdianreadViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

namespace {

// Builds sample form i. frmno is "QSD2026120" followed by i+1, so i=0 gives "QSD20261201". system
// cycles through three names by i % 3, so i=1 and i=4 both give the second. The place, equipment,
// panel and description fields each hold two values joined by "&#", which matches rowcount "2".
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

// Each factory makes a new screen on every request. Some names are literals and some are constants
// on the screens that open them, so renaming such a constant changes the registered name as well.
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
    mainStoryboard().registerScreen(ScanqiesongViewController::EquipmentFormScreenName,
                                    [] { return new QiesongdianSendViewController; });
    mainStoryboard().registerScreen(QiesongdianListViewController::ReviewScreen,
                                    [] { return new QiesongdianreadViewController; });
}

void registerQiesongdianSnapshots()
{
    // Registering the screens first lets the snapshot screens open the scan, form and review
    // screens by name.
    registerQiesongdianScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("qiesongdian-lists"), [] {
        auto* pager = new QieSongdianViewController;
        // The pager's first page is the list that the sample rows are shown in.
        auto* cuts = static_cast<QiedianViewController*>(pager->viewControllers().front());
        std::vector<QiesongdianData> rows;
        for (int i = 0; i < 3; ++i)
            rows.push_back(samplePowerForm(i));
        // The third form drops to a single piece, so the list shows a one-piece form beside
        // two-piece ones.
        rows[2].rowcount = QStringLiteral("1");
        rows.push_back(QiesongdianData{});   // a form without a number shows an empty row
        showSampleRows(cuts, rows);
        return new ui::NavigationController(pager);
    });
    SnapshotRegistry::add(QStringLiteral("qiesongdian-form"), [] {
        // The last piece of a restore form with a padlock: every row shows.
        EquipmentHandover piece;
        piece.formmain = kRestoreFormKey;
        piece.number = QStringLiteral("2");
        piece.system = QStringLiteral("一号主变系统");
        piece.pdsname = QStringLiteral("东区配电室");
        piece.pname = QStringLiteral("P02");
        piece.sbname = QStringLiteral("1号进线柜");
        piece.sbno = QStringLiteral("SB-0001");
        piece.beizhu = QStringLiteral("李工-设备处-13800000001");
        piece.lockout = QStringLiteral("2");
        piece.islastsb = true;
        piece.qiesongdiandetailmodel = samplePowerForm(0);
        auto* form = new QiesongdianSendViewController;
        form->setEquipment(piece);
        pointAtSilentServer(form);
        auto* navigation = new ui::NavigationController(form);
        form->view();   // loaded, so that it hears the padlock scan's answer below
        form->companyNameRow().title = QStringLiteral("某电力公司");
        form->setDescriptionText(QStringLiteral("已合闸送电，确认指示正常"));
        // The two picks take the same path as the picker's delegate call; only the second one
        // carries the flag "1".
        form->selectFuhe(QStringLiteral("李四"), QString());
        form->selectFuhe(QStringLiteral("王五"), QStringLiteral("1"));
        // The loaded form hears this the way it hears the padlock scan: the text "false" under
        // "CloseOpenvalue" makes it show its open and close buttons.
        platform::NotificationCenter::defaultCenter().post(
            kCloseOpenNotification, QVariantMap{{QStringLiteral("CloseOpenvalue"), QStringLiteral("false")}});
        return navigation;
    });
    SnapshotRegistry::add(QStringLiteral("qiesongdian-review"), [] {
        // Index 1 gives the second system name. The equipment names, remarks, descriptions and
        // operate values each get two "&#"-joined entries to match the record's rowcount "2".
        QiesongdianData record = samplePowerForm(1);
        record.sbname = QStringLiteral("1号进线柜&#2号出线柜");
        record.beizhu = QStringLiteral("李工-设备处-13800000001&#王工-设备处-13800000002");
        record.description = QStringLiteral("已合闸送电，确认指示正常，现场已清理，警示牌已撤除并恢复供电&#已送电");
        record.operate = QStringLiteral("1&#1");
        auto* review = new QiesongdianreadViewController;
        review->setQiesongdianForm(kRestoreFormKey, record);
        pointAtSilentServer(review);
        auto* navigation = new ui::NavigationController(review);
        review->companyNameRow().title = QStringLiteral("某电力公司");
        return navigation;
    });
    SnapshotRegistry::add(QStringLiteral("qiesongdian-fuhe"), [] {
        auto* list = new FuheViewController;
        // The three names are given as one comma-joined text.
        list->setFuhes(FuheViewController::candidates(QStringLiteral("李四,王五,赵六")));
        return new ui::NavigationController(list);
    });
}

} // namespace app
