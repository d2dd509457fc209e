#include "app/formmakers/ChoiceRows.h"

#include "app/core/GlobalConstants.h"

#include <algorithm>

namespace app {

namespace {

// Title at 16 points with its natural width; the group 8 points after it, full height, up to
// 16 points from the right; the subtitle 16 points after the title, drawn above the group.
void layoutChoice(QWidget* content, ui::Label* title, QWidget* group, ui::Label* subTitle)
{
    if (!title || !group || !subTitle)
        return;
    const int w = content->width();
    const int h = content->height();
    const int titleWidth = std::clamp(title->sizeHint().width(), 0, std::max(0, w - 32));
    title->setGeometry(16, 0, titleWidth, h);
    const int groupLeft = 16 + titleWidth + 8;
    group->setGeometry(groupLeft, 0, std::max(0, w - 16 - groupLeft), h);
    const int subLeft = 16 + titleWidth + 16;
    subTitle->setGeometry(subLeft, 0, std::max(0, w - 16 - subLeft), h);
}

ui::Label* makeTitle(QWidget* content)
{
    auto* label = new ui::Label(content);
    label->setTextColor(Qt::blue);
    label->setFont(systemFont17());
    return label;
}

ui::Label* makeSubTitle(QWidget* content)
{
    auto* label = new ui::Label(content);
    label->setTextColor(Qt::black);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(systemFont16());
    // Shares the group's place; presses go on to the group's buttons below it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

CheckButtonCell::CheckButtonCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void CheckButtonCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitle(contentView());
    m_checkGroupView = new CheckGroupView(contentView());
    m_subTitleLabel = makeSubTitle(contentView());
}

void CheckButtonCell::layoutSubviews()
{
    layoutChoice(contentView(), m_titleLabel, m_checkGroupView, m_subTitleLabel);
}

RadioButtonCell::RadioButtonCell(QWidget* parent)
    : BaseCell(parent)
{
    construct();
}

void RadioButtonCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitle(contentView());
    m_radioGroupView = new RadioGroupView(contentView());
    m_subTitleLabel = makeSubTitle(contentView());
}

void RadioButtonCell::layoutSubviews()
{
    layoutChoice(contentView(), m_titleLabel, m_radioGroupView, m_subTitleLabel);
}

} // namespace app
