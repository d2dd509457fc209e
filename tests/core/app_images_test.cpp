#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A typo in the table, or an icon the installed theme does not have, shows as a blank tab or
// button; every row must name an icon the packaged theme really ships.
TEST(AppImages, EveryImageOfTheTableIsAnIconOfThePackagedTheme)
{
    const QStringList names = app::appImageNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(app::hasAppImage(name));
        const QPixmap pixmap = app::appImage(name, 25);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_DOUBLE_EQ(pixmap.width() / pixmap.devicePixelRatio(), 25.0);
    }
    EXPECT_TRUE(app::appImage(QStringLiteral("no-such-image.png")).isNull());
}

TEST(AppImages, TintColoursTheShapeAndKeepsItsTransparency)
{
    const QImage image = app::appImage(app::kTabHomeImage, 48, app::colors::theme).toImage();
    ASSERT_FALSE(image.isNull());
    int opaque = 0, clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255) {
                ++opaque;
                EXPECT_EQ(c.rgb(), app::colors::theme.rgb());
            } else if (c.alpha() == 0) {
                ++clear;
            }
        }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
}

TEST(AppImages, NamedImagesOfTheLayerFallBackToTheTableOnceInstalled)
{
    ui::ImageView::setNamedImageFallback({});
    EXPECT_TRUE(ui::ImageView::namedImage(QStringLiteral("tel.png")).isNull());
    app::installAppImages();
    EXPECT_FALSE(ui::ImageView::namedImage(QStringLiteral("tel.png")).isNull());
    EXPECT_TRUE(ui::ImageView::namedImage(QStringLiteral("no-such-image.png")).isNull());
    ui::ImageView::setNamedImageFallback({});
}

} // namespace
