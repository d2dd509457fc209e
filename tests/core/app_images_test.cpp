#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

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

// A row button never shows blank: the theme's icon where it has one, else the stand-in drawn in
// the button's tint.
TEST(AppImages, AButtonImageTheThemeLacksIsDrawnInItsTint)
{
    bool drawn = false;
    const auto mark = [&drawn](QPainter& p) {
        drawn = true;
        p.drawLine(QPointF(3, 13), QPointF(23, 13));
    };
    const QImage themed = app::appImageOrDrawn(QStringLiteral("xiangji2.png"), 26, app::colors::link, mark).toImage();
    EXPECT_FALSE(drawn);
    EXPECT_EQ(themed, app::appImage(QStringLiteral("xiangji2.png"), 26, app::colors::link).toImage());
    EXPECT_EQ(app::cameraButtonImage().toImage(), themed);

    const QImage standIn = app::appImageOrDrawn(QStringLiteral("no-such-image.png"), 52, app::colors::link, mark).toImage();
    EXPECT_TRUE(drawn);
    ASSERT_EQ(standIn.size(), QSize(52, 52));
    EXPECT_EQ(standIn.pixelColor(26, 26).rgb(), app::colors::link.rgb());   // scaled to the size
    EXPECT_EQ(standIn.pixelColor(26, 5).alpha(), 0);

    // Without the theme the camera button is still drawn.
    QTemporaryDir noTheme;
    ui::IconSet::setSearchRoot(noTheme.path());
    const QImage camera = app::cameraButtonImage().toImage();
    ui::IconSet::setSearchRoot({});
    ASSERT_EQ(camera.size(), QSize(26, 26));
    int inTint = 0;
    for (int y = 0; y < camera.height(); ++y)
        for (int x = 0; x < camera.width(); ++x)
            if (camera.pixelColor(x, y).alpha() == 255 && camera.pixelColor(x, y).rgb() == app::colors::link.rgb())
                ++inTint;
    EXPECT_GT(inTint, 20);
}

} // namespace
