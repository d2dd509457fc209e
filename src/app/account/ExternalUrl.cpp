/*
 * Checks that an address is http or https and has a host, then hands it to the replaceable opener,
 * or to QDesktopServices when that opener is empty.
 */
#include "app/account/ExternalUrl.h"

#include <QDesktopServices>

namespace app {

namespace {

ExternalUrlOpener& opener()
{
    // A function-local static, built on first use and empty until setExternalUrlOpener fills it.
    static ExternalUrlOpener o;
    return o;
}

} // namespace

bool openExternalUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

void setExternalUrlOpener(ExternalUrlOpener o)
{
    opener() = std::move(o);
}

} // namespace app
