/*
 * Lays out the rows of the salary and attendance tables. FoldingParentCell shows a line's caption
 * beside its amount, ExpandedCell shows one sub-item's caption beside its value, and
 * TextContentCell shows a remark in a read-only text view. Each cell places its labels by hand
 * whenever its texts change or it is resized, so a reused row never keeps the geometry of the line
 * it showed before.
 */
#include "app/pay/SalaryCells.h"

#include "app/core/Colors.h"
#include "platform/ui/Font.h"

#include <QPalette>

#include <algorithm>

namespace app::pay {

namespace {
// Width kept free at a row's right end for the table's disclosure arrow.
constexpr int kArrowRoom = 36;
// A caption wraps onto the second line of its 44-point row; a clock-in row grows up to a few.
constexpr int kTitleLines = 2;
constexpr int kWrappedTitleLines = 5;
// A remark's text view sits this far in from its row's sides, and from its top and bottom.
constexpr int kRemarkSideInset = 12;
constexpr int kRemarkEndInset = 2;
} // namespace

FoldingParentCell::FoldingParentCell(const QString& identifier)
    : ui::ExpandableParentCell(identifier)
    , m_title(new ui::Label(contentView()))
    , m_suntitle(new ui::Label(contentView()))
{
    m_title->setFont(ui::systemFont(15));
    m_title->setNumberOfLines(kTitleLines);
    m_suntitle->setFont(ui::systemFont(15));
    m_suntitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_suntitle->setTextColor(colors::darkGrayText);
    setSelectionStyle(SelectionStyle::None);
}

void FoldingParentCell::setTexts(const QString& title, const QString& amount)
{
    m_title->setText(title);
    m_suntitle->setText(amount);
    layoutTexts();
}

void FoldingParentCell::setWrapsTitle(bool wraps)
{
    m_wraps = wraps;
    m_title->setNumberOfLines(wraps ? kWrappedTitleLines : kTitleLines);
    layoutTexts();
}

int FoldingParentCell::heightForWidth(int width) const
{
    // The caption gets the row minus 16 points on each side and the arrow room, but never less
    // than 40. For example, a 375-wide row measures its caption at 307.
    const int textWidth = std::max(40, width - 32 - kArrowRoom);
    // The caption's height plus 12 points above and below, with the 44-point row as the floor.
    return std::max(44, m_title->heightForWidth(textWidth) + 24);
}

void FoldingParentCell::resizeEvent(QResizeEvent* event)
{
    ui::ExpandableParentCell::resizeEvent(event);
    layoutTexts();
}

void FoldingParentCell::layoutTexts()
{
    const int w = width();
    const int h = height();
    if (m_wraps) {
        // A wrapping caption takes the whole text width. The amount label is given zero width at
        // the arrow's edge, so it shows nothing.
        m_title->setGeometry(16, 0, w - 32 - kArrowRoom, h);
        m_suntitle->setGeometry(w - kArrowRoom, 0, 0, h);
        return;
    }
    // The amount keeps its width; a long caption wraps beside it.
    const int amount = std::min(w / 2, m_suntitle->sizeThatFits().width() + 8);
    m_suntitle->setGeometry(w - kArrowRoom - amount, 0, amount, h);
    m_title->setGeometry(16, 0, std::max(40, w - kArrowRoom - amount - 24), h);
}

void paintClosedRow(ui::TableViewCell* cell)
{
    // A null cell is ignored.
    if (!cell)
        return;
    const QColor closed = colors::closedRow;
    cell->setBackgroundColor(closed);
    // The content view is filled too, so the closed fill shows over the whole row and not just
    // behind the content view.
    cell->contentView()->setAutoFillBackground(true);
    QPalette palette = cell->contentView()->palette();
    palette.setColor(QPalette::Window, closed);
    cell->contentView()->setPalette(palette);
}

ExpandedCell::ExpandedCell()
    : ui::TableViewCell(Style::Value1)
    , m_caption(new ui::Label(contentView()))
    , m_value(new ui::Label(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(colors::openRowFill);
    const QFont font = ui::systemFont(14);
    m_caption->setFont(font);
    m_caption->setNumberOfLines(2);
    m_value->setFont(font);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setTextColor(colors::secondaryText);
}

void ExpandedCell::setTexts(const QString& caption, const QString& value)
{
    m_caption->setText(caption);
    m_value->setText(value);
    layoutTexts();
}

void ExpandedCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutTexts();
}

// The value keeps its width, up to half the row; the caption wraps beside it.
void ExpandedCell::layoutTexts()
{
    const int width = contentView()->width();
    const int height = contentView()->height();
    // Example: a 320-wide row whose value fits in 56 puts a 60-wide value at x 244. The caption is
    // then 220 wide, which leaves a 16-point margin on the left and an 8-point gap before the
    // value.
    const int valueWidth = std::min(width / 2, m_value->sizeThatFits().width() + 4);
    const QRect value(width - 16 - valueWidth, 0, valueWidth, height);
    m_value->setGeometry(value);
    m_caption->setGeometry(16, 0, std::max(20, value.left() - 24), height);
}

TextContentCell::TextContentCell() : m_suntitle(new ui::TextView(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    m_suntitle->setEditable(false);
    m_suntitle->setTextFont(ui::systemFont(14));
    setBackgroundColor(colors::openRowFill);
    m_suntitle->setBackgroundColor(colors::openRowFill);
}

void TextContentCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    // The text view is inset 12 points at each side and 2 points at the top and bottom.
    m_suntitle->setGeometry(kRemarkSideInset, kRemarkEndInset, width() - 2 * kRemarkSideInset,
                            height() - 2 * kRemarkEndInset);
}

int TextContentCell::heightShowingWholeText(int cellWidth) const
{
    // The text is measured at the width the text view will get, and then the 4 points of top and
    // bottom inset are added back. A row narrower than 24 measures at width zero.
    return m_suntitle->heightForText(m_suntitle->text(), std::max(0, cellWidth - 2 * kRemarkSideInset))
        + 2 * kRemarkEndInset;
}

} // namespace app::pay
