#include "app/formmakers/LabelTitleRow.h"

#include "app/core/GlobalConstants.h"

#include <algorithm>

namespace app {

LabelTitleCell::LabelTitleCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void LabelTitleCell::setup()
{
    BaseCell::setup();
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setTextColor(Qt::blue);
    m_titleLabel->setFont(systemFont17());
    m_titleLabel->setAlignment(Qt::AlignCenter);
}

void LabelTitleCell::layoutSubviews()
{
    if (!m_titleLabel)
        return;
    const int w = contentView()->width();
    const int titleWidth = std::min(m_titleLabel->sizeHint().width(), w);
    m_titleLabel->setGeometry((w - titleWidth) / 2, 0, titleWidth, contentView()->height());
}

} // namespace app
