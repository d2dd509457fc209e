#include "app/formmakers/LabelButtonRows.h"

#include <algorithm>
#include <cmath>

namespace app {

LabelButtonCell::LabelButtonCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void LabelButtonCell::setup()
{
    BaseCell::setup();
    m_rightButton = new ui::Button(contentView());
    m_titleLabel = makeTitleLabel(contentView());
    m_subTitleLabel = makeValueLabel(contentView());
    // Presses on the subtitle that runs under the button still reach the button.
    m_subTitleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabelButtonCell::updateWithRowMaker(RowMaker& rowMaker)
{
    m_subTitleRightInset = 16;
    BaseCell::updateWithRowMaker(rowMaker);
}

void LabelButtonCell::layoutSubviews()
{
    if (!m_titleLabel || !m_subTitleLabel || !m_rightButton)
        return;
    placeRightButton(m_rightButton, contentView());
    const int left = 16 + placeTitle(m_titleLabel, contentView(), 32) + 16;
    m_subTitleLabel->setGeometry(left, 0, std::max(0, contentView()->width() - m_subTitleRightInset - left),
                                 contentView()->height());
}

LabelButtonMoreCell::LabelButtonMoreCell(QWidget* parent)
    : LabelButtonCell(parent)
{
    m_midnoeButton = makeRoundedTextButton(contentView());
    m_midtwoButton = makeRoundedTextButton(contentView());
    // Made first, so drawn below the labels and the right button.
    m_midnoeButton->lower();
    m_midtwoButton->lower();
    layoutSubviews();
}

void LabelButtonMoreCell::layoutSubviews()
{
    LabelButtonCell::layoutSubviews();
    if (!m_midnoeButton || !m_midtwoButton)
        return;
    const double w = contentView()->width();
    const int h = contentView()->height();
    // A fifth of the width, so that two-character titles fit on their coloured background.
    const int bw = int(std::lround(w / 5));
    m_midnoeButton->setGeometry(int(std::lround(w * 0.44)) - bw / 2, (h - 30) / 2, bw, 30);
    m_midtwoButton->setGeometry(int(std::lround(w * 0.665)) - bw / 2, (h - 30) / 2, bw, 30);
}

} // namespace app
