/*
 * Starts the app and routes sign-in links. didFinishLaunching installs the URL cache, tap guard
 * and images. It then either shows the first screen at once or, while the secret store loads, sets
 * m_restoring so that openURL queues links in m_heldLinks. finishRestore restores the user's
 * secrets, replays those links and shows the first screen if the window still has none. A login
 * link carrying mobile and token sets both on the shared User, clearing the old identity when the
 * mobile differs, and makes the tab screen the root.
 */
#include "app/core/AppDelegate.h"

#include "app/core/AppImages.h"
#include "app/core/Extensions.h"
#include "app/core/GlobalConstants.h"
#include "app/core/TapGuard.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QStandardPaths>

#include <utility>

namespace app {

namespace {

// 4 MiB of memory cache and 20 MiB of disk cache.
constexpr qint64 kMemoryCacheBytes = 4 * 1024 * 1024;
constexpr qint64 kDiskCacheBytes = 20 * 1024 * 1024;

// The host and the query exactly as written: the URL parser would lower-case the host, and
// "LOGIN" is not the sign-in link.
struct RawLink {
    QString host;
    QString query;
};

// Strips the scheme, the fragment, the query, the path, any user info before '@' and a trailing
// port, keeping case throughout. An authority of user@HOST:80 yields HOST.
RawLink splitLink(const QString& url)
{
    RawLink link;
    const int schemeEnd = url.indexOf(QStringLiteral("://"));
    // A text without a scheme gives an empty host, which openURL passes over.
    if (schemeEnd < 0)
        return link;
    QString rest = url.mid(schemeEnd + 3);
    const int fragment = rest.indexOf(u'#');
    if (fragment >= 0)
        rest.truncate(fragment);
    const int queryStart = rest.indexOf(u'?');
    if (queryStart >= 0) {
        link.query = rest.mid(queryStart + 1);
        rest.truncate(queryStart);
    }
    const int pathStart = rest.indexOf(u'/');
    QString authority = pathStart >= 0 ? rest.left(pathStart) : rest;
    const int at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority = authority.mid(at + 1);
    const int port = authority.lastIndexOf(u':');
    // A final colon counts as a port only when the authority does not end in ']'. A bracketed IPv6
    // host such as [::1] therefore keeps its colons, while [::1]:80 still loses ":80".
    if (port >= 0 && !authority.endsWith(u']'))
        authority.truncate(port);
    link.host = authority;
    return link;
}

} // namespace

AppDelegate& AppDelegate::shared()
{
    // Built on the first call and shared for the rest of the run.
    static AppDelegate delegate;
    return delegate;
}

bool AppDelegate::didFinishLaunching()
{
    // No network-reachability monitor is started: nothing in the client reads one.
    const QString cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/urlcache");
    net::HttpSession::installSharedCache(kMemoryCacheBytes, kDiskCacheBytes, cacheDir);
    TapGuard::install();
    installAppImages();

    auto& secrets = platform::SecretStore::shared();
    secrets.setWriteFailureHandler([this](const QString&) { tellSecretsNotInKeychain(); });
    // With the secrets already loaded there is nothing to wait for, so links are never held.
    if (secrets.isLoaded()) {
        showFirstScreen();
        return true;
    }
    // The flag is set before the load starts, so any link arriving while it runs is queued rather
    // than acted on.
    m_restoring = true;
    secrets.load([this] { finishRestore(); });
    return true;
}

void AppDelegate::finishRestore()
{
    User::shared().restoreSecrets();
    m_restoring = false;
    // The queue is emptied before the replay, so m_heldLinks is left empty.
    const QStringList links = std::exchange(m_heldLinks, {});
    for (const QString& link : links) {
        if (!openURL(link))
            platform::log::warning(QStringLiteral("refused a sign-in link without mobile and token"));
    }
    // A replayed link may already have set the tab screen; the first screen is built only if the
    // window still has no root.
    if (m_window && !m_window->rootViewController())
        showFirstScreen();
}

void AppDelegate::showFirstScreen()
{
    // Only the first screen that shows is built: a stored session never builds (and never
    // sends the version query of) a sign-in screen nobody sees.
    const User& user = User::shared();
    const QString version = platform::AppInfo::shortVersion();
    // The tab screen is used only when islogin is "true" and the stored version equals the
    // current, non-empty version. Otherwise the login screen is built, and only if no root exists
    // yet.
    if (user.islogin() == QStringLiteral("true") && user.verson() && !version.isEmpty()
        && *user.verson() == version) {
        showTabScreen();
    } else if (m_window && !m_window->rootViewController()) {
        m_window->setRootViewController(mainStoryboard().instantiate(QStringLiteral("LoginViewController")));
    }
}

void AppDelegate::tellSecretsNotInKeychain()
{
    // Once a run: the secrets are safe in the owner-only file, the user only needs to know.
    if (m_toldSecretsNotInKeychain)
        return;
    m_toldSecretsNotInKeychain = true;
    showToast(ui::ViewController::topMostViewController(),
              QStringLiteral("已登录，但密码未能存入钥匙串，已改存在本机仅本人可读的文件中"));
}

bool AppDelegate::openURL(const QString& url)
{
    // A held link is reported as handled; its real outcome is only logged when finishRestore
    // replays it.
    if (m_restoring) {
        m_heldLinks << url;
        return true;
    }
    const RawLink link = splitLink(url);
    // Links for any other host are accepted and ignored; only a login link missing mobile or token
    // returns false.
    if (link.host != QStringLiteral("login"))
        return true;
    const auto query = queryParameters(link.query);
    const auto mobile = query.find(QStringLiteral("mobile"));
    const auto token = query.find(QStringLiteral("token"));
    if (mobile == query.end() || token == query.end())
        return false;

    User& user = User::shared();
    // A link for another person must not leave the previous person's identity in the session.
    if (user.mobile() != mobile->second) {
        user.setUsername(std::nullopt);
        user.setJobnumber(std::nullopt);
        user.setLevel(std::nullopt);
        user.setOu1(std::nullopt);
        user.setOu2(std::nullopt);
        user.setDept(std::nullopt);
        user.setPassword(std::nullopt);
        user.setPositiongrade(std::nullopt);
        user.setPosition(std::nullopt);
    }
    user.setMobile(mobile->second);
    user.setToken(token->second);
    showTabScreen();
    return true;
}

void AppDelegate::showTabScreen()
{
    ui::ViewController* tabs = mainStoryboard().instantiate(QStringLiteral("TabbarViewController"));
    if (!tabs)
        return;
    // Without a window nothing would take the instantiated screen, so it is deleted here.
    if (!m_window) {
        delete tabs;
        return;
    }
    m_window->setRootViewController(tabs);
}

} // namespace app
