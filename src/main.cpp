#include "app/account/AccountScreens.h"
#include "app/chuqingdan/ChuqingScreens.h"
#include "app/ticket/DingpiaoScreens.h"
#include "app/chucaiyanqidan/ChuchaiyanqiScreens.h"
#include "app/qingjiadan/QingjiaFormScreens.h"
#include "app/contacts/ContactsScreens.h"
#include "app/delegation/DelegationScreens.h"
#include "app/employee/EmployeeScreens.h"
#include "app/core/AppDelegate.h"
#include "app/home/HomeScreens.h"
#include "app/info/InfoScreens.h"
#include "app/jiabandan/JiabanScreens.h"
#include "app/chuchaidan/ChuchaiScreens.h"
#include "app/gongwupaiche/PaicheScreens.h"
#include "app/qingjiadan/QingjiaScreens.h"
#include "app/widgets/WidgetScreens.h"
#include "app/zhanbanguanli/ZhanbanScreens.h"
#include "app/qiesongdian/QiesongdianScreens.h"
#include "app/pay/PayScreens.h"
#include "app/training/TrainingScreens.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/qiesongdian/SimulatedPadlocks.h"
#include "app/sample/SampleScreens.h"
#include "platform/foundation/FileSizeLimit.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessArguments.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Settings.h"
#include "platform/net/InstanceChannel.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowFit.h"
#include "platform/web/Preparation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The deep link, when the program is started with one: the first argument holding "://".
// Read from the raw arguments, so it can be taken out before anything else sees them.
std::string takeLinkArgument(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!argv[i])
            continue;
        const std::string argument = argv[i];
        if (argument == "--set") {
            ++i;
            continue;
        }
        if (argument.rfind("--", 0) == 0)
            continue;   // an option such as --set=key=http://...
        if (argument.find("://") != std::string::npos) {
            // The link carries a token: it stays in this process's memory, not in its argument
            // list, where another local user could read it.
            platform::eraseArgument(argc, argv, QByteArray::fromStdString(argument));
            return argument;
        }
    }
    return {};
}

void registerScreens()
{
    app::registerAccountScreens();
    app::registerHomeScreens();
    app::registerWidgetScreens();
    app::registerQingjiaFormScreens();
    app::registerContactsScreens();
    app::registerDelegationScreens();
    app::registerQingjiaScreens();
    app::registerJiabanScreens();
    app::registerChuchaiScreens();
    app::registerPaicheScreens();
    app::registerZhanbanScreens();
    app::registerQiesongdianScreens();
    app::registerChuqingScreens();
    app::registerDingpiaoScreens();
    app::registerChuchaiyanqiScreens();
    app::registerInfoScreens();
    app::registerEmployeeScreens();
    app::registerPayScreens();
    app::registerTrainingScreens();
    app::registerSampleScreens();
}

// Calls `painted` once, on the event loop's turn after the window's first paint event: by then
// the whole window has been drawn and handed to the platform.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> painted)
        : m_window(window), m_painted(std::move(painted))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && m_painted) {
            m_window->removeEventFilter(this);
            QMetaObject::invokeMethod(this, std::exchange(m_painted, {}), Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_painted;
};

} // namespace

int main(int argc, char** argv)
{
    platform::failWritesPastFileSizeLimit();
    // Before anything else runs.
    const std::string linkBytes = takeLinkArgument(argc, argv);
    QElapsedTimer sinceStart;
    sinceStart.start();
    const std::vector<std::string> originalArguments(argv, argv + argc);
    web::prepareBeforeApplication();
    QApplication application(argc, argv);
    ui::WindowFit::fitPrimaryDisplay(originalArguments);
    QApplication::setApplicationName(QStringLiteral("oa-client"));
    const QStringList arguments = QApplication::arguments();
    platform::Settings::shared().loadStandardLayers(arguments);
    // A desktop has a hardware keyboard: a text field brings no soft keyboard's inset unless
    // the simulated one is asked for.
    ui::KeyboardNotifications::shared().setSimulationEnabled(
        platform::Settings::shared().value(QStringLiteral("keyboard.simulated")) == QStringLiteral("true"));

    const QString link = QString::fromLocal8Bit(linkBytes);
    // One copy per profile: a copy with another data folder or server keeps its links.
    const QString profile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + u'\n' + app::baseURL();
    net::InstanceChannel channel(net::InstanceChannel::pathFor(QStringLiteral("oa-client"), profile));
    if (!link.isEmpty() && channel.sendToRunning(link))
        return 0;
    const bool listening = channel.listen([](const QString& message) {
        if (!app::AppDelegate::shared().openURL(message))
            platform::log::warning(QStringLiteral("refused a sign-in link without mobile and token"));
    });
    if (!listening) {
        platform::log::warning(QStringLiteral("deep links of later starts will not reach this copy: %1")
                                   .arg(channel.errorString()));
    }

    ui::Theme::install();
    registerScreens();
    app::startSimulatedPadlocks();

    // A quick second click must not land on what a slide or a rising alert brings.
    ui::Window::setTapsDroppedWhileMoving(true);
    auto* window = new ui::Window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto& delegate = app::AppDelegate::shared();
    delegate.setWindow(window);
    delegate.didFinishLaunching();
    web::prepareWindow(window);
    window->makeKeyAndVisible();
    if (!link.isEmpty())
        delegate.openURL(link);

    // Start-up timing for the benchmark (bench/startup.sh): the first screen is on screen once
    // the window has been painted, children included, and handed to the platform; the figure is
    // taken on the turn after the window's first paint event, on every platform (the offscreen
    // one paints too). "first-turn-ms" is the first turn of the event loop, which may come before
    // any paint: it is printed for comparison only.
    std::unique_ptr<FirstPaintWatch> firstPaint;
    if (arguments.contains(QStringLiteral("--exit-after-first-show"))) {
        QTimer::singleShot(0, &application, [&] {
            std::printf("first-turn-ms %lld\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
        firstPaint = std::make_unique<FirstPaintWatch>(window, [&] {
            std::printf("first-screen-ms %lld\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    const int status = application.exec();
    // Secrets still on their way to the keychain get there before the process ends.
    platform::SecretStore::shared().flush();
    return status;
}
