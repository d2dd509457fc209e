#include "app/formmakers/LabelButtonRows.h"

#include "app/core/GlobalConstants.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

ui::Button* makeMiddleButton(QWidget* parent)
{
    auto* button = new ui::Button(parent);
    QFont font = button->font();
    font.setPointSizeF(17);
    button->setTitleFont(font);
    button->setTitleColor(Qt::white, ui::ControlState::Normal);
    button->setTitleColor(Qt::lightGray, ui::ControlState::Highlighted);
    button->setCornerRadius(5);
    return button;
}

} // namespace

LabelButtonCell::LabelButtonCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void LabelButtonCell::setup()
{
    BaseCell::setup();
    m_rightButton = new ui::Button(contentView());
    m_titleLabel = new ui::Label(contentView());
    m_titleLabel->setTextColor(Qt::blue);
    m_titleLabel->setFont(systemFont17());
    m_subTitleLabel = new ui::Label(contentView());
    m_subTitleLabel->setTextColor(Qt::black);
    m_subTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_subTitleLabel->setFont(systemFont16());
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
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_rightButton->setGeometry(w - 16 - 30, (h - 30) / 2, 30, 30);
    const int titleWidth = std::clamp(m_titleLabel->sizeHint().width(), 0, std::max(0, w - 32));
    m_titleLabel->setGeometry(16, 0, titleWidth, h);
    const int left = 16 + titleWidth + 16;
    m_subTitleLabel->setGeometry(left, 0, std::max(0, w - m_subTitleRightInset - left), h);
}

LabelButtonMoreCell::LabelButtonMoreCell(QWidget* parent)
    : LabelButtonCell(parent)
{
    m_midnoeButton = makeMiddleButton(contentView());
    m_midtwoButton = makeMiddleButton(contentView());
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
