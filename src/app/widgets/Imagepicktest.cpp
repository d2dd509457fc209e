/*
 * A demo screen whose centred image loads from an address and opens in the shared zoom overlay
 * when tapped.
 */
#include "app/widgets/Imagepicktest.h"

#include "app/widgets/ImageAmplification.h"
#include "app/widgets/LoadImageFromURL.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace app {

// Takes the address from the setting, then delegates.
Imagepicktest::Imagepicktest(QObject* parent)
    : Imagepicktest(platform::Settings::shared().value(QStringLiteral("zoomtest.image.url")), parent)
{
}

Imagepicktest::Imagepicktest(const QString& imageAddress, QObject* parent)
    : ui::ViewController(parent), m_imageAddress(imageAddress)
{
}

void Imagepicktest::viewDidLoad()
{
    m_imageView = new ui::ImageView(view());
    m_imageView->setUserInteractionEnabled(true);
    // Places the image before it is first shown.
    viewDidLayoutSubviews();
    m_imageView->show();
    if (!m_imageAddress.isEmpty())
        loadImageFromURL(m_imageAddress, m_imageView);
    new ui::TapGestureRecognizer(m_imageView, [this](ui::TapGestureRecognizer&) { tapOnImageView(); });
}

void Imagepicktest::viewDidLayoutSubviews()
{
    if (!m_imageView)
        return;
    // Centred: a 375 by 667 view puts the 150 square at (112, 258).
    m_imageView->setGeometry((view()->width() - imageSide) / 2, (view()->height() - imageSide) / 2,
                             imageSide, imageSide);
}

void Imagepicktest::tapOnImageView()
{
    // An alpha of 1 gives a fully opaque black backdrop.
    ImageAmplification::shared().showFullScreen(m_imageView, 1);
}

} // namespace app
