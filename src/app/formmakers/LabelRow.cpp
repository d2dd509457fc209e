#include "app/formmakers/LabelRow.h"

#include "app/core/GlobalConstants.h"

#include <algorithm>

namespace app {

LabelCell::LabelCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void LabelCell::setup()
{
    BaseCell::setup();
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setTextColor(Qt::blue);
    m_titleLabel->setFont(systemFont17());
    m_subTitleLabel = new ui::Label(contentView());
    m_subTitleLabel->setTextColor(Qt::black);
    m_subTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_subTitleLabel->setFont(systemFont16());
}

void LabelCell::layoutSubviews()
{
    if (!m_titleLabel || !m_subTitleLabel)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    // The title keeps its natural width; the value takes the rest.
    const int titleWidth = std::clamp(m_titleLabel->sizeHint().width(), 0, std::max(0, w - 32));
    m_titleLabel->setGeometry(16, 0, titleWidth, h);
    const int left = 16 + titleWidth + 16;
    m_subTitleLabel->setGeometry(left, 0, std::max(0, w - 16 - left), h);
}

LabelFormTitleCell::LabelFormTitleCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void LabelFormTitleCell::setup()
{
    BaseCell::setup();
    m_subTitleLabel = new ui::Label(contentView());
    m_subTitleLabel->setTextColor(Qt::blue);
    m_subTitleLabel->setAlignment(Qt::AlignCenter);
    QFont font = systemFont16();
    m_subTitleLabel->setFont(font);
}

void LabelFormTitleCell::layoutSubviews()
{
    if (!m_subTitleLabel)
        return;
    // Centred; a text wider than the row is cut at the row's edges.
    const QSize size = m_subTitleLabel->sizeHint();
    const int w = std::min(size.width(), contentView()->width());
    m_subTitleLabel->setGeometry((contentView()->width() - w) / 2, 0, w, contentView()->height());
}

} // namespace app
