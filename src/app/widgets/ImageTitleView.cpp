#include "app/widgets/ImageTitleView.h"

#include "platform/ui/Font.h"
namespace app {

ImageTitleView::ImageTitleView()
    : m_imageView(new ui::ImageView(this))
    , m_label(new ui::Label(this))
{
    m_imageView->setImageNamed(QStringLiteral("Image"));
    QFont font;
    ui::setFontPoints(font, 20);
    m_label->setFont(font);
    layoutViews();
}

void ImageTitleView::resizeEvent(QResizeEvent*)
{
    layoutViews();
}

void ImageTitleView::layoutViews()
{
    // The picture is a square of the view's height less 5 points above and below.
    const int side = std::max(0, height() - 10);
    m_imageView->setGeometry(0, 5, side, side);
    const QSize text = m_label->sizeHint();
    const int left = side + 5;
    m_label->setGeometry(left, (height() - text.height()) / 2, std::max(0, width() - left), text.height());
}

} // namespace app
