/*
 * Registers the sample menu in the main storyboard and fills the snapshot registry with the menu,
 * a batch screen and the three step screens. Each step entry creates its screen and gives it a
 * one-record list from snapshotRecord. It then passes the screen through stepSnapshot, which
 * points it at the silent server, queues the company name and any extra fill on the main queue,
 * and wraps the screen in a navigation controller.
 */
#include "app/sample/SampleScreens.h"
#include "app/core/Colors.h"

#include "app/core/GlobalConstants.h"
#include "app/core/SilentServer.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/TextViewScanRow.h"
#include "app/sample/SampleBatchViewController.h"
#include "app/sample/SampleViewController.h"
#include "app/sample/centerViewController.h"
#include "app/sample/jieshouViewController.h"
#include "app/sample/quyangViewController.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>

namespace app {

namespace {

// Returns a list of exactly one record; the seal number is set only when withSeal is true.
SampleList snapshotRecord(bool withSeal)
{
    SampleData r;
    r.frmnob = QStringLiteral("QY20261201001");
    r.itemname = QStringLiteral("聚丙烯颗粒 PP-H030");
    r.samplinglocation = QStringLiteral("二号仓库 B-12");
    r.samplingdate = QStringLiteral("2026/12/01 09:30:00");
    r.samplingoperator = QStringLiteral("李四");
    r.accompanyflow = QStringLiteral("王五");
    if (withSeal)
        r.plasticbinderid = QStringLiteral("FQ-0001");
    return {r};
}

QImage snapshotSamplePhoto()
{
    // A 160 by 120 image. The ellipse starts at 40 and 30 and is 80 by 60, so its centre is at 40
    // + 40 = 80 and 30 + 30 = 60, the middle of the image.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colors::snapshotBackdrop);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(colors::snapshotLeaf);
    p.drawEllipse(40, 30, 80, 60);
    return image;
}

template <class Step>
ui::ViewController* stepSnapshot(Step* step, std::function<void(Step*)> fill = {})
{
    pointAtSilentServer(step);
    // Queued rather than run now, so the company name and the fill are applied after this function
    // has handed back the navigation controller.
    platform::MainQueue::main().runAsync([step, fill] {
        step->companyNameRow().title = QStringLiteral("示例集团总部");
        step->companyNameRow().update();
        if (fill)
            fill(step);
    }, step);
    return new ui::NavigationController(step);
}

} // namespace

void registerSampleScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("SampleViewController"), [] { return new SampleViewController; });
}

void registerSampleSnapshots()
{
    // Registers the storyboard name here as well, so the snapshots do not depend on
    // registerSampleScreens having run first.
    registerSampleScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("sample-menu"), [] {
        return new ui::NavigationController(new SampleViewController);
    });
    SnapshotRegistry::add(QStringLiteral("sample-batch"), [] {
        return new ui::NavigationController(new quyangSanViewController);
    });
    SnapshotRegistry::add(QStringLiteral("sample-quyang"), [] {
        auto* step = new quyangViewController;
        step->setQuyangdetailmodel(snapshotRecord(true));
        return stepSnapshot(step);
    });
    SnapshotRegistry::add(QStringLiteral("sample-center"), [] {
        auto* step = new centerViewController;
        step->setCenterdetailmodel(snapshotRecord(true));
        // Photos picked on the confirmation step are stored in a folder under the system temporary
        // location.
        step->photo().setFolder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                    .filePath(QStringLiteral("oa-snapshot-sample")));
        return stepSnapshot<centerViewController>(step, [](centerViewController* s) {
            s->storePickedPhoto(snapshotSamplePhoto());
        });
    });
    SnapshotRegistry::add(QStringLiteral("sample-jieshou"), [] {
        auto* step = new jieshouViewController;
        step->setJieshoudetailmodel(snapshotRecord(true));
        return stepSnapshot<jieshouViewController>(step, [](jieshouViewController* s) {
            // Uses applySealScan, the same call a seal scanner's callback makes, so the seal row
            // shows the text as a scan would leave it.
            s->applySealScan(QStringLiteral("FQ-0001"));
        });
    });
}

} // namespace app
