/*
 * Builds the grey title label and image of a section header or footer and places them. The kind
 * chosen at construction, and whether updateWithViewMaker has run, decide the label's left and
 * right edges. Before the first refresh, both kinds span from 20 to the width minus 20.
 */
#include "app/formmakers/headerfooters/LabelHeaderFooter.h"

#include "app/core/Colors.h"
#include "platform/ui/Font.h"

#include <algorithm>

namespace app {

LabelHeaderFooterView::LabelHeaderFooterView(Kind kind, QWidget* parent)
    : BaseHeaderFooterView(parent)
    , m_kind(kind)
{
    construct();
}

void LabelHeaderFooterView::setup()
{
    m_titleImageView = new ui::ImageView(contentView());
    m_titleImageView->setContentMode(ui::ImageView::ContentMode::Center);
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setTextColor(colors::rowDisabledText);
    QFont font = m_titleLabel->font();
    ui::setFontPoints(font, 14);
    m_titleLabel->setFont(font);
    m_titleLabel->setNumberOfLines(0);
    if (m_kind == Kind::Footer)
        m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->lower(); // behind the image view
}

void LabelHeaderFooterView::updateWithViewMaker(ViewMaker& viewMaker)
{
    // From now on, layoutSubviews uses the kind's own edges instead of the symmetric 20 and 20.
    m_refreshed = true;
    BaseHeaderFooterView::updateWithViewMaker(viewMaker);
}

void LabelHeaderFooterView::layoutSubviews()
{
    if (!m_titleLabel || !m_titleImageView)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    const QImage image = m_titleImageView->image();
    // A null image gives an empty size, so the image view shrinks to nothing at x 20.
    const QSize imageSize = image.isNull() ? QSize() : image.deviceIndependentSize().toSize();
    m_titleImageView->setGeometry(20, (h - imageSize.height()) / 2, imageSize.width(), imageSize.height());
    const bool hasImage = !image.isNull();
    int left = 20;
    int right = w - 20;
    if (m_refreshed) {
        if (m_kind == Kind::Header) {
            // With a 16-wide image, the text starts at 20 + 16 + 5 = 41.
            left = hasImage ? 20 + imageSize.width() + 5 : 20;
            // From the first refresh on the header's text has no right edge: its natural width.
            right = left + m_titleLabel->sizeThatFits(QSize(w, 0)).width();
        } else {
            left = hasImage ? 50 : 20;
        }
    }
    // The clamp keeps the width at zero instead of negative, for example for a footer with an
    // image on a view under 70 wide.
    m_titleLabel->setGeometry(left, 0, std::max(0, right - left), h);
}

} // namespace app
