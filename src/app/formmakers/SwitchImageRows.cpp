#include "app/formmakers/ImageRow.h"
#include "app/formmakers/SwitchRow.h"

#include "app/core/GlobalConstants.h"

#include <algorithm>

namespace app {

SwitchCell::SwitchCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void SwitchCell::setup()
{
    BaseCell::setup();
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setTextColor(Qt::blue);
    m_titleLabel->setFont(systemFont17());
    m_switchButton = new ui::Switch(contentView());
}

void SwitchCell::layoutSubviews()
{
    if (!m_titleLabel || !m_switchButton)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    const QSize sw = m_switchButton->sizeHint();
    m_switchButton->setGeometry(w - 16 - sw.width(), (h - sw.height()) / 2, sw.width(), sw.height());
    const int titleWidth = std::clamp(m_titleLabel->sizeHint().width(), 0, std::max(0, w - 32 - sw.width()));
    m_titleLabel->setGeometry(16, 0, titleWidth, h);
}

ImageCell::ImageCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void ImageCell::setup()
{
    BaseCell::setup();
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setTextColor(Qt::blue);
    m_titleLabel->setFont(systemFont17());
    m_coverImageView = new ui::ImageView(contentView());
    m_coverImageView->setCornerRadius(10);
    m_coverImageView->setBackgroundColor(Qt::transparent);
    m_rightButton = new ui::Button(contentView());
}

void ImageCell::layoutSubviews()
{
    if (!m_titleLabel || !m_coverImageView || !m_rightButton)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    const int titleWidth = std::clamp(m_titleLabel->sizeHint().width(), 0, std::max(0, w - 32 - 60 - 16 - 46));
    m_titleLabel->setGeometry(16, 0, titleWidth, h);
    m_coverImageView->setGeometry(16 + titleWidth + 16, (h - 60) / 2, 60, 60);
    m_rightButton->setGeometry(w - 16 - 30, (h - 30) / 2, 30, 30);
}

} // namespace app
