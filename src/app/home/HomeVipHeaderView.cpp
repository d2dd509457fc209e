/*
 * Builds a section header row with a fixed-size icon, a title, and a refresh control at the right
 * edge, and swaps that control for a spinner while a refresh runs. The constructor creates the
 * four children once, and the setters only update them. resizeEvent places all four on every size
 * change, centred vertically. The button and spinner share one square, so setRefreshing shows one
 * and hides the other. A tap runs headerMoreBtnClick if it is set.
 */
#include "app/home/HomeVipHeaderView.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace app {

namespace {
// Side of the square shared by the refresh button and the spinner; the refresh icon is also
// rendered at this size.
constexpr int kButtonSide = 22;
}

HomeVipHeaderView::HomeVipHeaderView(QWidget* parent)
    : QWidget(parent)
{
    // Fills the background with the palette's window colour, so the header is opaque white over
    // whatever lies beneath it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors::white);
    setPalette(palette);

    m_moreBtn = new ui::Button(this);
    const QPixmap refresh = appImage(QStringLiteral("gengxin.png"), kButtonSide, colors::darkGray);
    if (refresh.isNull()) {
        // Without the icon the button still has to be findable and tappable.
        m_moreBtn->setTitle(QStringLiteral("↻"));
        m_moreBtn->setTitleColor(colors::darkGray);
    } else {
        m_moreBtn->setBackgroundImage(refresh);
    }
    m_moreBtn->addTarget(this, &HomeVipHeaderView::moreBtnWithButton);

    m_imageView = new ui::ImageView(this);
    m_imageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_titleLabel = new ui::Label(this);
    m_titleLabel->setFont(systemFont16());

    m_indicator = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray, this);
    m_indicator->setColor(colors::black);
    // Visibility is left to the show and hide calls in setRefreshing rather than to the animation
    // state; the spinner starts hidden and the button shown.
    m_indicator->setHidesWhenStopped(false);
    m_indicator->hide();
}

HomeVipHeaderView::~HomeVipHeaderView() = default;

void HomeVipHeaderView::setTitStr(const std::optional<QString>& title)
{
    if (!title)
        return;
    m_titStr = title;
    m_titleLabel->setText(*title);
}

void HomeVipHeaderView::setImgStr(const std::optional<QString>& imageName)
{
    if (!imageName)
        return;
    m_imgStr = imageName;
    m_imageView->setImage(appImage(*imageName, 16).toImage());
}

void HomeVipHeaderView::setRefreshing(bool refreshing)
{
    // Button and spinner occupy the same rectangle, so each branch hides one and shows the other.
    if (refreshing) {
        m_indicator->show();
        m_moreBtn->hide();
        m_indicator->startAnimating();
    } else {
        m_indicator->stopAnimating();
        m_indicator->hide();
        m_moreBtn->show();
    }
}

bool HomeVipHeaderView::isRefreshing() const
{
    // Reflects whether the spinner is animating, not whether the button is visible.
    return m_indicator->isAnimating();
}

void HomeVipHeaderView::moreBtnWithButton()
{
    if (headerMoreBtnClick)
        headerMoreBtnClick();
}

void HomeVipHeaderView::resizeEvent(QResizeEvent*)
{
    const int h = height();
    // For a height of 40, the 16-point icon sits at y 12 and the 22-high title at y 9, starting 5
    // points right of the icon at x 29.
    m_imageView->setGeometry(8, (h - 16) / 2, 16, 16);
    m_titleLabel->setGeometry(8 + 16 + 5, (h - 22) / 2, 150, 22);
    // With a width of 375 the square is at x 338 (375 − 15 − 22). The spinner gets the same
    // rectangle so it replaces the button in place.
    const QRect button(width() - 15 - kButtonSide, (h - kButtonSide) / 2, kButtonSide, kButtonSide);
    m_moreBtn->setGeometry(button);
    m_indicator->setGeometry(button);
}

} // namespace app
