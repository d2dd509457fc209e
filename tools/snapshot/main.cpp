// oa-snapshot --list
// oa-snapshot NAME out.png
//
// Renders a screen from the snapshot registry in a phone-sized window, offscreen, and saves
// what the window shows.

#include "app/account/AccountScreens.h"
#include "app/contacts/ContactsScreens.h"
#include "app/delegation/DelegationScreens.h"
#include "app/employee/EmployeeScreens.h"
#include "app/account/TabbarViewController.h"
#include "app/formmakers/FormSnapshots.h"
#include "app/home/HomeScreens.h"
#include "app/info/InfoScreens.h"
#include "app/chuqingdan/ChuqingScreens.h"
#include "app/ticket/DingpiaoScreens.h"
#include "app/chucaiyanqidan/ChuchaiyanqiScreens.h"
#include "app/qingjiadan/QingjiaFormScreens.h"
#include "app/jiabandan/JiabanScreens.h"
#include "app/chuchaidan/ChuchaiScreens.h"
#include "app/gongwupaiche/PaicheScreens.h"
#include "app/qingjiadan/QingjiaScreens.h"
#include "app/widgets/WidgetScreens.h"
#include "app/sample/SampleScreens.h"
#include "app/zhanbanguanli/ZhanbanScreens.h"
#include "app/qiesongdian/QiesongdianScreens.h"
#include "platform/media/ImagePicker.h"
#include "app/pay/PayScreens.h"
#include "app/training/TrainingScreens.h"
#include "platform/foundation/Plugin.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "platform/web/Preparation.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QDir>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

// A stack with one titled screen and an alert over it: shows the bar, the dim and the card.
class DemoAlertScreen : public ui::ViewController {
protected:
    void viewDidLoad() override
    {
        setTitle(QStringLiteral("示例"));
        navigationItem().setBackItemTitle(QStringLiteral("返回"));
        auto* label = new QLabel(QStringLiteral("屏幕内容"), view());
        label->setGeometry(20, 120, 200, 30);
    }
    void viewDidAppear() override
    {
        if (m_shown)
            return;
        m_shown = true;
        auto* alert = new ui::AlertController(QStringLiteral("提示"), QStringLiteral("确定要提交吗?"));
        alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
        alert->addAction(QStringLiteral("确定"));
        present(alert);
    }

private:
    bool m_shown = false;
};

// The photo album a form's "从相册选取" opens, over a plain screen.
class DemoAlbumScreen : public ui::ViewController {
public:
    void viewDidLoad() override { setTitle(QStringLiteral("示例")); }
    void viewDidAppear() override
    {
        if (m_picker)
            return;
        m_picker = new media::ImagePicker(media::ImageSource::PhotoLibrary, this);
        m_picker->present(view());
    }

private:
    media::ImagePicker* m_picker = nullptr;
};

void registerSamples()
{
    // Opens at the Pictures folder (else home): run with HOME pointing at sample pictures.
    ui::SnapshotRegistry::add(QStringLiteral("album-picker"),
                              [] { return new ui::NavigationController(new DemoAlbumScreen); });
    ui::SnapshotRegistry::add(QStringLiteral("demo-alert"),
                              [] { return new ui::NavigationController(new DemoAlertScreen); });
    // The main tab screen: its bar shows the icons of the app's image table.
    ui::SnapshotRegistry::add(QStringLiteral("main-tabs"), [] { return new app::TabbarViewController; });
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// A screen that loads modules or draws pictures off the main thread shows them once that work
// is done, maybe after a chain of it: wait until the workers have stayed idle (at most 10 s).
void waitForWorkers()
{
    QElapsedTimer elapsed;
    elapsed.start();
    int idle = 0;
    while (idle < 3 && elapsed.elapsed() < 10000) {
        QThreadPool::globalInstance()->waitForDone(100);
        settle();
        idle = QThreadPool::globalInstance()->activeThreadCount() == 0 ? idle + 1 : 0;
    }
}

// A web page renders only once it has loaded: wait for every page in the window (at most 15 s).
void waitForPages(QWidget* window)
{
    QElapsedTimer elapsed;
    elapsed.start();
    auto loading = [window] {
        const QList<web::WebView*> pages = window->findChildren<web::WebView*>();
        return std::any_of(pages.begin(), pages.end(), [](web::WebView* page) { return page->isLoading(); });
    };
    while (loading() && elapsed.elapsed() < 15000)
        settle();
    if (!window->findChildren<web::WebView*>().isEmpty()) {
        // The page paints on its own compositor a moment after the load ends.
        for (int i = 0; i < 50; ++i)
            settle();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    web::prepareBeforeApplication();
    QApplication app(argc, argv);
    // The modules loaded on first use sit in the build's module folder, not beside this tool.
    platform::Plugin::setFolders({QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(OA_PLUGIN_DIR))});
    ui::Theme::install();
    registerSamples();
    app::registerAccountSnapshots();
    app::registerHomeSnapshots();
    app::registerQingjiaSnapshots();
    app::registerJiabanSnapshots();
    app::registerChuchaiSnapshots();
    app::registerPaicheSnapshots();
    app::registerFormSnapshots();
    app::registerWidgetSnapshots();
    app::registerQingjiaFormSnapshots();
    app::registerContactsSnapshots();
    app::registerDelegationSnapshots();
    app::registerZhanbanSnapshots();
    app::registerQiesongdianSnapshots();
    app::registerChuqingSnapshots();
    app::registerDingpiaoSnapshots();
    app::registerChuchaiyanqiSnapshots();
    app::registerInfoSnapshots();
    app::registerEmployeeSnapshots();
    app::registerPaySnapshots();
    app::registerTrainingSnapshots();
    app::registerSampleSnapshots();

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 1 && args.first() == QStringLiteral("--list")) {
        for (const auto& [name, factory] : ui::SnapshotRegistry::screens())
            out << name << '\n';
        return 0;
    }
    if (args.size() != 2) {
        err << "usage: oa-snapshot --list | oa-snapshot NAME out.png\n";
        return 2;
    }
    const auto& screens = ui::SnapshotRegistry::screens();
    auto it = screens.find(args[0]);
    if (it == screens.end()) {
        err << "unknown screen: " << args[0] << '\n';
        return 1;
    }
    ui::ViewController* screen = it->second();
    if (!screen) {
        err << "the screen could not be made: " << args[0] << '\n';
        return 1;
    }
    ui::Window window;
    window.makeKeyAndVisible();
    window.setRootViewController(screen);
    settle();
    // The picture of a screen at rest: transitions still playing jump to their end.
    for (ui::Transition* transition : window.findChildren<ui::Transition*>())
        transition->finish();
    settle();
    waitForWorkers();
    waitForPages(&window);
    if (!window.grab().save(args[1], "PNG")) {
        err << "cannot write " << args[1] << '\n';
        return 1;
    }
    return 0;
}
