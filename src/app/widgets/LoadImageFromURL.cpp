/*
 * Parses the address strictly and passes it to the view's loader only if
 * ui::ImageDownloader::isAllowed accepts it, logging a warning otherwise. A null view is skipped.
 */
#include "app/widgets/LoadImageFromURL.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/ImageView.h"

#include <QUrl>

namespace app {

void loadImageFromURL(const QString& url, ui::ImageView* imageView)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!ui::ImageDownloader::isAllowed(address)) {
        platform::log::warning(QStringLiteral("loadImageFromURL: not an http(s) address"));
        return;
    }
    if (imageView)
        imageView->setImageUrl(address);
}

} // namespace app
