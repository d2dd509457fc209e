/*
 * Builds the heading cell: on setup one title label is made on the content view with centred text,
 * and each layout places it centred there.
 */
#include "app/formmakers/LabelTitleRow.h"

#include "app/formmakers/FormControls.h"

namespace app {

LabelTitleCell::LabelTitleCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void LabelTitleCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitleLabel(contentView());
    m_titleLabel->setAlignment(Qt::AlignCenter);
}

void LabelTitleCell::layoutSubviews()
{
    if (m_titleLabel)
        placeCentred(m_titleLabel, contentView());
}

} // namespace app
