/*
 * Lays out choice cells, which show a title followed by a check or radio group made by the
 * concrete cell. Also provides helpers that set a group up through its row's cell, size the row to
 * the group and read the radio choice. The concrete cell's constructor calls construct(), so
 * setup() reaches the concrete makeGroup. Layout reads the title's natural width and puts the
 * group and the subtitle after it.
 */
#include "app/formmakers/ChoiceRows.h"

#include <algorithm>

namespace app {

void ChoiceCell::setup()
{
    BaseCell::setup();
    m_titleLabel = makeTitleLabel(contentView());
    m_group = makeGroup(contentView());
    m_subTitleLabel = makeValueLabel(contentView());
    // Shares the group's place; presses go on to the group's buttons below it.
    m_subTitleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Title at 16 points with its natural width; the group 8 points after it, full height, up to
// 16 points from the right; the subtitle 16 points after the title, drawn above the group.
void ChoiceCell::layoutSubviews()
{
    // The controls are QPointers, which read null once deleted. If any of the three is null,
    // nothing is placed.
    if (!m_titleLabel || !m_group || !m_subTitleLabel)
        return;
    const int w = contentView()->width();
    const int h = contentView()->height();
    // Example: content 375 wide with an 80-point title gives the group x 104 and width 255, and
    // the subtitle x 112 and width 247.
    const int titleWidth = placeTitle(m_titleLabel, contentView(), 32);
    const int groupLeft = 16 + titleWidth + 8;
    m_group->setGeometry(groupLeft, 0, std::max(0, w - 16 - groupLeft), h);
    const int subLeft = 16 + titleWidth + 16;
    m_subTitleLabel->setGeometry(subLeft, 0, std::max(0, w - 16 - subLeft), h);
}

CheckButtonCell::CheckButtonCell(QWidget* parent)
    : ChoiceCell(parent)
{
    // construct() is called here and not in ChoiceCell, because a virtual call made while
    // ChoiceCell is being built would not reach this class's makeGroup.
    construct();
}

QWidget* CheckButtonCell::makeGroup(QWidget* content)
{
    m_checkGroupView = new CheckGroupView(content);
    return m_checkGroupView;
}

RadioButtonCell::RadioButtonCell(QWidget* parent)
    : ChoiceCell(parent)
{
    construct();
}

QWidget* RadioButtonCell::makeGroup(QWidget* content)
{
    m_radioGroupView = new RadioGroupView(content);
    return m_radioGroupView;
}

namespace {

void fitRowToGroup(RowMaker& row, const QWidget& group)
{
    // The row takes the group's current height but never less than 40, so this must run after the
    // group has laid out its buttons.
    row.setRowHeight(std::max(40.0, double(group.height())));
}

} // namespace

void setUpRadioGroup(RadioButtonRow& row, const QStringList& titles, bool tappable)
{
    RadioGroupView* group = row.cell()->radioGroupView();
    // A tappable group starts with the first title chosen. A display-only group just shows the
    // titles.
    if (tappable)
        group->setupRadioButtons(titles);
    else
        group->showRadioButtons(titles);
    fitRowToGroup(row, *group);
}

void setUpCheckGroup(CheckButtonRow& row, const QStringList& titles, const QStringList& selected, bool tappable)
{
    CheckGroupView* group = row.cell()->checkGroupView();
    if (tappable)
        group->setupCheckButtons(titles, selected);
    else
        group->showCheckButtonsAllSelected(titles);
    fitRowToGroup(row, *group);
}

QString radioChoice(RadioButtonRow& row)
{
    const auto& items = row.cell()->radioGroupView()->radioGroupJSONData;
    for (const GroupItem& item : items)
        if (item.is_selected)
            return item.value;
    // With nothing chosen, the first item's value is returned. An empty group gives an empty
    // string.
    return items.empty() ? QString() : items.front().value;
}

} // namespace app
