#include "app/account/AccountScreens.h"
#include "app/qingjiadan/QingjiaFormScreens.h"
#include "app/contacts/ContactsScreens.h"
#include "app/delegation/DelegationScreens.h"
#include "app/core/AppDelegate.h"
#include "app/home/HomeScreens.h"
#include "app/info/InfoScreens.h"
#include "app/qingjiadan/QingjiaScreens.h"
#include "app/widgets/WidgetScreens.h"
#include "app/zhanbanguanli/ZhanbanScreens.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Server.h"
#include "app/qiesongdian/SimulatedPadlocks.h"
#include "app/sample/SampleScreens.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessArguments.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Settings.h"
#include "platform/net/InstanceChannel.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowFit.h"
#include "platform/web/Preparation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The deep link, when the program is started with one: the first argument holding "://".
QString linkArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--set")) {
            ++i;
            continue;
        }
        if (arguments[i].contains(QStringLiteral("://")))
            return arguments[i];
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
    app::registerZhanbanScreens();
    app::registerInfoScreens();
    app::registerSampleScreens();
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const std::vector<std::string> originalArguments(argv, argv + argc);
    web::prepareBeforeApplication();
    QApplication application(argc, argv);
    ui::WindowFit::fitPrimaryDisplay(originalArguments);
    QApplication::setApplicationName(QStringLiteral("oa-client"));
    const QStringList arguments = QApplication::arguments();
    platform::Settings::shared().loadStandardLayers(arguments);

    const QString link = linkArgument(arguments);
    // The link carries a token: it stays in this process's memory, not in its argument list.
    platform::eraseArgument(argc, argv, link.toLocal8Bit());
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

    auto* window = new ui::Window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto& delegate = app::AppDelegate::shared();
    delegate.setWindow(window);
    delegate.didFinishLaunching();
    window->makeKeyAndVisible();
    if (!link.isEmpty())
        delegate.openURL(link);

    // Start-up timing for the benchmark: the first screen is on screen once the event loop has
    // painted the window.
    if (arguments.contains(QStringLiteral("--exit-after-first-show"))) {
        QTimer::singleShot(0, &application, [&] {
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
