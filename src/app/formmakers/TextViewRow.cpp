#include "app/formmakers/TextViewRow.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formmakers/FormControls.h"

#include <algorithm>

namespace app {

namespace {

// Room above and below the text view.
constexpr int kTextViewMargin = 5;

} // namespace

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
    m_subTitleLabel->setTextColor(colors::rowDisabledText);
    m_subTitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_textView = new ui::TextView(contentView());
    m_textView->setBackgroundColor(Qt::transparent);
    m_textView->setTextFont(systemFont16());
}

void TextViewCell::layoutSubviews()
{
    if (!m_titleLabel || !m_subTitleLabel || !m_textView)
        return;
    placeTitle(m_titleLabel, contentView(), 32 + rightReserve());
    const QRect viewRect = textViewRect(contentView()->width(), contentView()->height());
    m_textView->setGeometry(viewRect);
    const QSize sub = m_subTitleLabel->sizeHint();
    m_subTitleLabel->setGeometry(viewRect.right() + 1 - 5 - sub.width(), viewRect.bottom() + 1 - 2 - sub.height(),
                                 sub.width(), sub.height());
    // The text view is drawn above the counter, and its background is clear.
    m_textView->raise();
}

QRect TextViewCell::textViewRect(int contentWidth, int contentHeight) const
{
    // 16 points either side of the title; the view is 5 points in from the top and the bottom.
    const int left = 16 + titleWidth(m_titleLabel, contentWidth, 32 + rightReserve()) + 16;
    return {left, kTextViewMargin, std::max(0, contentWidth - rightReserve() - left),
            std::max(0, contentHeight - 2 * kTextViewMargin)};
}

int TextViewCell::heightShowingWholeText(const QString& text, int cellWidth) const
{
    if (!m_titleLabel || !m_textView)
        return 0;
    const int viewWidth = textViewRect(contentWidthFor(cellWidth), 0).width();
    return m_textView->heightForText(text, viewWidth) + 2 * kTextViewMargin;
}

} // namespace app
