#include "app/formmakers/TextViewRow.h"

#include "app/core/GlobalConstants.h"
#include "app/formmakers/FormControls.h"

#include <algorithm>

namespace app {

TextViewCell::TextViewCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void TextViewCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitleLabel(contentView());
    m_subTitleLabel = new ui::Label(contentView());
    m_subTitleLabel->setTextColor(Qt::lightGray);
    m_subTitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textView = new ui::TextView(contentView());
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setTextFont(systemFont16());
}

void TextViewCell::layoutSubviews()
{
    if (!m_titleLabel || !m_subTitleLabel || !m_textView)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    const int left = 16 + placeTitle(m_titleLabel, contentView(), 32 + rightReserve()) + 16;
    const QRect viewRect(left, 5, std::max(0, w - rightReserve() - left), std::max(0, h - 10));
    m_textView->setGeometry(viewRect);
    const QSize sub = m_subTitleLabel->sizeHint();
    m_subTitleLabel->setGeometry(viewRect.right() + 1 - 5 - sub.width(), viewRect.bottom() + 1 - 2 - sub.height(),
                                 sub.width(), sub.height());
    // The text view is drawn above the counter, and its background is clear.
    m_textView->raise();
}

} // namespace app
