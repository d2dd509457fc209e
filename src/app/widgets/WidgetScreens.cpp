/*
 * Registers the plate-number screen with the main storyboard and adds snapshot scenes for the
 * widgets. The scenes are a plate keyboard, a screen that presents the year-month sheet once, a
 * scan screen pointed at a written folder of sample codes, and a web page loaded from a written
 * local file. Each builder returns a navigation controller wrapping its screen, and any file a
 * screen needs is written to the temporary folder before that screen is built.
 */
#include "app/widgets/WidgetScreens.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/widgets/DateViewController.h"
#include "app/widgets/PickNumberViewController.h"
#include "app/widgets/ScanBarViewController.h"
#include "app/widgets/WebViewController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace app {

namespace {

// A titled screen that shows the year-month sheet over itself once it has appeared.
class YearMonthHost : public ui::ViewController {
protected:
    void viewDidLoad() override
    {
        setTitle(QStringLiteral("考勤记录"));
        auto* label = new ui::Label(QStringLiteral("月份: 2025/03"), view());
        label->setGeometry(20, 120, 240, 30);
    }
    void viewDidAppear() override
    {
        // viewDidAppear can run again after the sheet is dismissed; the flag keeps a second sheet
        // from being presented.
        if (m_shown)
            return;
        m_shown = true;
        // The sheet is presented without animation, and the month it returns is ignored.
        present(new DateViewController(QStringLiteral("2025/03"), [](QString) {}), false);
    }

private:
    bool m_shown = false;
};

// A local page: the viewer reads any text without "://" as a host name, so no data: address.
QString samplePageUrl()
{
    // Colours are spliced in as CSS text, so the page uses the app's palette.
    const QByteArray html =
        "<html><head><meta charset='utf-8'><title>通知公告</title>"
        "<style>body{font-family:sans-serif;margin:16px;color:" + colors::css(colors::pageText).toUtf8() + "}"
        "h1{font-size:20px;color:" + colors::css(colors::theme).toUtf8() + "}p{line-height:1.6}</style></head>"
        "<body><h1>关于调整作息时间的通知</h1>"
        "<p>各部门：自下周一起，夏季作息时间调整为 8:00 - 17:30，请相互转告。</p>"
        "<p>资讯处</p></body></html>";
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("oa-snapshot-page.html"));
    QFile file(path);
    // A failed open or a short write returns an empty text rather than the address of a partial
    // file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(html) != html.size())
        return {};
    // A file URL carries "://", so the viewer takes it as a path rather than a host name.
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

void registerWidgetScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("PickNumberViewController"),
                                    [] { return new PickNumberViewController; });
}

void registerWidgetSnapshots()
{
    // The snapshot run registers the storyboard identifiers as well, so a screen opened by
    // identifier can be found.
    registerWidgetScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("widgets-plate-keyboard"), [] {
        auto* plate = new PickNumberViewController;
        plate->setInitialPlateNumber(QStringLiteral("沪A12"));
        // Editing the first empty box, so its key grid shows.
        platform::MainQueue::main().runAsync([plate] { plate->forinArr(0); }, plate);
        return new ui::NavigationController(plate);
    });
    SnapshotRegistry::add(QStringLiteral("widgets-year-month"),
                          [] { return new ui::NavigationController(new YearMonthHost); });
    // A scan screen on a machine without a camera, under the demo: its sample codes to tap.
    SnapshotRegistry::add(QStringLiteral("widgets-scan-demo-codes"), [] {
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("oa-snapshot-scancodes"));
        // The JSON goes to folder/sample/scancodes.json, while the setting below stores the outer
        // folder.
        QDir().mkpath(folder + QStringLiteral("/sample"));
        QFile file(folder + QStringLiteral("/sample/scancodes.json"));
        // Each entry pairs a panel title with the text its code carries; the first entry's text is
        // itself a JSON object, and the last names a code128 type.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(R"([{"title": "问卷", "text": "{\"server\":\"127.0.0.1:18099\",\"db\":\"pages\",\"form\":\"questionnaire\",\"key\":\"k\",\"dyYN\":\"N\"}"},
                           {"title": "挂锁：DEMO-LOCK-02（电量低）", "text": "DEMO-LOCK-02"},
                           {"title": "挂锁：DEMO-LOCK-03（已废弃）", "text": "DEMO-LOCK-03"},
                           {"title": "取样单 QY20261201001（待取样）", "text": "QY20261201001"},
                           {"title": "取样单 QY2026120100120261201001202612010012026（待取样）", "text": "QY2026"},
                           {"title": "设备", "text": "EQ-0001", "type": "code128"}])");
        file.close();
        // The folder is stored under scan.demoCodes before the scan screen is built.
        platform::Settings::shared().set(QStringLiteral("scan.demoCodes"), folder);
        auto* scanner = new ScanBarViewController;
        scanner->setTitle(QStringLiteral("扫码"));
        return new ui::NavigationController(scanner);
    });
    SnapshotRegistry::add(QStringLiteral("widgets-web-page"), [] {
        auto* page = new WebViewController(samplePageUrl());
        page->setTitle(QStringLiteral("通知公告"));  // the opener names the page, as callers do
        return new ui::NavigationController(page);
    });
}

} // namespace app
