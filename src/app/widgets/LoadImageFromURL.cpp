#include "app/widgets/LoadImageFromURL.h"

#include "platform/foundation/Log.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/ImageView.h"

#include <QImage>
#include <QPointer>
#include <QUrl>

namespace app {

void loadImageFromURL(const QString& url, ui::ImageView* imageView)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        platform::log::warning(QStringLiteral("loadImageFromURL: not an http(s) address"));
        return;
    }
    QPointer<ui::ImageView> view(imageView);
    net::HttpSession::shared().get(address, [view](const net::HttpResponse& response) {
        if (response.transportError) {
            platform::log::warning(response.errorString);
            return;
        }
        if (view)
            view->setImage(QImage::fromData(response.body));
    });
}

} // namespace app
