#include "app/formmakers/LabelRow.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formmakers/FormControls.h"

#include <algorithm>

namespace app {

LabelCell::LabelCell(QWidget* parent)
    : LabelPairCell(parent)
{
    construct();
}

void LabelCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitleLabel(contentView());
    m_subTitleLabel = makeValueLabel(contentView());
}

void LabelCell::layoutSubviews()
{
    if (!m_titleLabel || !m_subTitleLabel)
        return;
    // The title keeps its natural width; the value takes the rest.
    const int left = 16 + placeTitle(m_titleLabel, contentView(), 32) + 16;
    m_subTitleLabel->setGeometry(left, 0, std::max(0, contentView()->width() - 16 - left), contentView()->height());
}

LabelFormTitleCell::LabelFormTitleCell(QWidget* parent)
    : LabelPairCell(parent)
{
    construct();
}

void LabelFormTitleCell::setup()
{
    BaseCell::setup();
    m_subTitleLabel = new ui::Label(contentView());
    m_subTitleLabel->setTextColor(colors::pureBlue);
    m_subTitleLabel->setAlignment(Qt::AlignCenter);
    m_subTitleLabel->setFont(systemFont16());
}

void LabelFormTitleCell::layoutSubviews()
{
    if (!m_subTitleLabel)
        return;
    // Centred; a text wider than the row is cut at the row's edges.
    placeCentred(m_subTitleLabel, contentView());
}

} // namespace app
