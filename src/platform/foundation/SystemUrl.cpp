/*
 * Sends every address through one replaceable function kept in a function-local static; while that
 * function is empty, the desktop's handler opens the address.
 */
#include "platform/foundation/SystemUrl.h"

#include <QDesktopServices>

namespace platform {

namespace {

SystemURLOpener& installedOpener()
{
    static SystemURLOpener opener;
    return opener;
}

} // namespace

void openSystemURL(const QUrl& url)
{
    if (installedOpener())
        installedOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

void setSystemURLOpener(SystemURLOpener opener)
{
    installedOpener() = std::move(opener);
}

} // namespace platform
