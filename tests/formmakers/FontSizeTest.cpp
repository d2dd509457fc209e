#include "app/formmakers/FormControls.h"
#include "app/formmakers/headerfooters/LabelHeaderFooter.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace {

// The height in pixels of what a widget painted in `ink` (its glyphs), found in a rendering
// at one pixel per point.
int inkHeight(QWidget& widget, const QColor& ink)
{
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 120) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return bottom < top ? 0 : bottom - top + 1;
}

// Sizes are points and one point is one pixel: a CJK glyph of N points is at most N pixels
// tall (a size taken as desktop points would come out a third larger: 17 -> 23).
TEST(FontSize, FooterButtonsAndLabelHeadersRenderAtTheirPointSizeInPixels)
{
    QWidget host;
    host.resize(375, 200);

    ui::Button* button = app::makeRoundedTextButton(&host);
    button->setBackgroundColor(Qt::white);
    button->setTitleColor(Qt::black, ui::ControlState::Normal);
    button->setTitle(QStringLiteral("存档送签"));
    button->resize(200, 44);
    EXPECT_EQ(ui::fontPoints(button->titleFont()), 17);
    const int buttonInk = inkHeight(*button, Qt::black);
    EXPECT_LE(buttonInk, 17);
    EXPECT_GE(buttonInk, 12);

    app::LabelHeaderFooterView header(app::LabelHeaderFooterView::Kind::Header, &host);
    header.titleLabel()->setTextColor(Qt::black);
    header.titleLabel()->setText(QStringLiteral("审批意见"));
    header.titleLabel()->resize(200, 30);
    EXPECT_EQ(ui::fontPoints(header.titleLabel()->font()), 14);
    const int headerInk = inkHeight(*header.titleLabel(), Qt::black);
    EXPECT_LE(headerInk, 14);
    EXPECT_GE(headerInk, 10);
}

TEST(FontSize, TheSystemFontTakesPointsAsPixelsAtEveryWeight)
{
    for (const auto weight : {ui::FontWeight::Regular, ui::FontWeight::Medium, ui::FontWeight::Bold}) {
        const QFont font = ui::systemFont(17, weight);
        EXPECT_EQ(font.pixelSize(), 17);
        EXPECT_EQ(QFontInfo(font).pixelSize(), 17);
    }
    EXPECT_EQ(ui::systemFont(17, ui::FontWeight::Bold).weight(), QFont::Bold);
    EXPECT_EQ(ui::cssFontSize(13), QStringLiteral("13px"));
}

} // namespace
