/*
 * Registers the vehicle screens with the main storyboard by name, and adds snapshot entries that
 * build them with sample data. pagerWithRows fills each tab's list with six sample records, loads
 * the pager's view and selects a tab. The form entries point the form at a silent server: one
 * blank form, and two with a listed record in a given mode. registerPaicheSnapshots registers the
 * screens first, so the snapshots can open them by name.
 */
#include "app/gongwupaiche/PaicheScreens.h"

#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "app/gongwupaiche/PaicheLists.h"
#include "app/gongwupaiche/PaicheSendViewController.h"
#include "app/gongwupaiche/PaicheShenqingViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerPaicheScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("PaicheSendViewController"),
                                    [] { return new PaicheSendViewController; });
    // This is the same name the list kind holds as its form screen.
    mainStoryboard().registerScreen(kPaicheFormScreen, [] { return new PaicheShenqingViewController; });
}

namespace {

PaicheData sampleForm(const QString& state, int i)
{
    PaicheData row;
    row.frmstate = state;
    // The index is padded to two digits, so i 3 gives a number ending in 03.
    row.frmno = QStringLiteral("PC20261200%1").arg(i, 2, 10, QLatin1Char('0'));
    row.applyman = QStringLiteral("张三");
    // Odd and even rows alternate the passenger and reason texts, so neighbouring rows differ.
    row.name2 = i % 2 ? QStringLiteral("张三,李四") : QStringLiteral("王五");
    // An empty name3 makes the row show nothing after the passenger separator.
    row.name3 = QString();
    row.reasons = i % 2 ? QStringLiteral("拜访客户") : QStringLiteral("机场接待来宾");
    // The start and end share one date, which moves by one day per row.
    row.lyr = row.lyr2 = QStringLiteral("2026/12/%1").arg(10 + i);
    row.s = QStringLiteral("08");
    row.f = QStringLiteral("30");
    row.s2 = QStringLiteral("17");
    row.f2 = QStringLiteral("00");
    row.jieren = QStringLiteral("接人,送人");
    row.where1 = QStringLiteral("总部大楼");
    row.where2 = QStringLiteral("机场");
    row.nextsigner = QStringLiteral("王主管");
    return row;
}

ui::ViewController* pagerWithRows(int tab)
{
    auto* pager = new PaicheSendViewController;
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    // Tab i takes the state at index i of the list above, six rows each.
    for (size_t i = 0; i < pager->viewControllers().size(); ++i) {
        std::vector<PaicheData> rows;
        for (int n = 0; n < 6; ++n)
            rows.push_back(sampleForm(states[qsizetype(i)], n));
        // A tab that is not a vehicle list is left without sample rows.
        if (auto* list = dynamic_cast<PaicheListViewController*>(pager->viewControllers()[i]))
            showSampleRows(list, rows);
    }
    auto* navigation = new ui::NavigationController(pager);
    pager->view();
    pager->selectTab(tab);
    return navigation;
}

} // namespace

void registerPaicheSnapshots()
{
    registerPaicheScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("paiche-pager"), [] { return pagerWithRows(0); });
    // Tab 2 is the returned list, whose rows carry the void button.
    SnapshotRegistry::add(QStringLiteral("paiche-returned"), [] { return pagerWithRows(2); });
    SnapshotRegistry::add(QStringLiteral("paiche-form"), [] {
        auto* form = new PaicheShenqingViewController;
        pointAtSilentServer(form);
        return new ui::NavigationController(form);
    });
    // A listed form, read-only or (huiban) with the lighter locks.
    const auto listedForm = [](PaicheShenqingViewController::Mode mode) {
        auto* form = new PaicheShenqingViewController;
        form->setMode(mode);
        // Record 1 is odd, so it takes the first passenger and reason texts. The fields set below
        // fill the driver, plate, shared-car and matters parts of the form.
        PaicheData record = sampleForm(QStringLiteral("已核准"), 1);
        record.others = QStringLiteral("请提前十分钟到达");
        record.name = QStringLiteral("赵师傅");
        record.numbel = QStringLiteral("沪A12345");
        record.type = QStringLiteral("1");
        form->paichedetailmodel = record;
        pointAtSilentServer(form);
        return new ui::NavigationController(form);
    };
    SnapshotRegistry::add(QStringLiteral("paiche-form-detail"),
                          [listedForm] { return listedForm(PaicheShenqingViewController::Mode::detail); });
    SnapshotRegistry::add(QStringLiteral("paiche-form-huiban"),
                          [listedForm] { return listedForm(PaicheShenqingViewController::Mode::huiban); });
}

} // namespace app
