/*
 * Implements a table row widget: a content view child, text and detail labels made on first use
 * and placed by style in layoutContent, and a disclosure chevron, selection grey and bottom
 * separator painted in paintEvent. Visibility is split between the owner's hidden flag and the
 * table's parked state. displayByTable and parkByTable change QWidget visibility while
 * m_tableChangingVisibility is set, so setVisible records the owner's wish only for calls made
 * outside them. Swipe-to-delete slides the content view and the cell's other child views left by
 * the reveal width and fills the freed strip with a delete button made on first reveal, whose
 * click runs m_onDelete. Height for a width comes from the content view's layout, else from a
 * multi-line text label plus margins, else the default 44.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QLayout>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// Room kept on the right for the accessory; the content view and the labels stop short of it.
constexpr int kAccessoryWidth = 33;
constexpr int kDefaultHeight = 44;
constexpr int kTextInset = 15;    // the built-in labels' distance from the row's sides
constexpr int kTextMargin = 11;   // above and below a built-in label that grows with its text
const QColor kSelectedColor(0xD9, 0xD9, 0xD9);
const QColor kSeparatorColor(0xC8, 0xC7, 0xCC);
} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_style(style)
{
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // Starting size until the table gives the cell its row's width and height.
    resize(375, kDefaultHeight);
}

TableViewCell::~TableViewCell() = default;

Label* TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label(m_contentView);
        QFont font = m_textLabel->font();
        ui::setFontPoints(font, 17);
        m_textLabel->setFont(font);
        m_textLabel->show();
        // A label made after the cell was laid out needs its geometry now, not at the next resize.
        layoutContent();
    }
    return m_textLabel;
}

Label* TableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = new Label(m_contentView);
        QFont font = m_detailTextLabel->font();
        // In Subtitle the detail sits under the text in a smaller font; the other styles use the
        // same size as the text.
        ui::setFontPoints(font, m_style == Style::Subtitle ? 12 : 17);
        m_detailTextLabel->setFont(font);
        m_detailTextLabel->setTextColor(QColor(0x8E, 0x8E, 0x93));
        if (m_style == Style::Value1)
            m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailTextLabel->show();
        layoutContent();
    }
    return m_detailTextLabel;
}

void TableViewCell::setAccessory(Accessory accessory)
{
    m_accessory = accessory;
    layoutContent();
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setSeparatorInset(const QMarginsF& inset)
{
    m_separatorInset = inset;
    update();
}

void TableViewCell::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void TableViewCell::setSeparatorShown(bool shown)
{
    m_separatorShown = shown;
    update();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    (void)animated;
    // An unchanged state returns without a repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    (void)animated;
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void TableViewCell::setSeparatorVisible(bool visible)
{
    if (m_separatorVisible == visible)
        return;
    m_separatorVisible = visible;
    update();
}

void TableViewCell::setVisible(bool visible)
{
    // Outside the table's own calls, a show request on a parked or parentless cell is only
    // recorded. For example, an owner calling setVisible(true) on a parked cell clears
    // m_hiddenByOwner and returns; the next displayByTable then shows it.
    if (!m_tableChangingVisibility) {
        m_hiddenByOwner = !visible;
        if (visible && (m_parked || !parentWidget()))
            return;
    }
    QWidget::setVisible(visible);
}

void TableViewCell::displayByTable()
{
    m_parked = false;
    m_tableChangingVisibility = true;
    // Shows the cell only if its owner has not hidden it.
    QWidget::setVisible(!m_hiddenByOwner);
    m_tableChangingVisibility = false;
}

void TableViewCell::parkByTable()
{
    m_parked = true;
    m_tableChangingVisibility = true;
    QWidget::setVisible(false);
    m_tableChangingVisibility = false;
    // A parked cell keeps no press highlight or open delete button for when it returns.
    setHighlighted(false);
    if (m_swipeReveal > 0)
        setSwipeReveal(0, {});
}

double TableViewCell::swipeButtonWidth(const QString& title) const
{
    QFont font = this->font();
    ui::setFontPoints(font, 15);
    // At least 74 wide, else the title plus 15 on each side: a 40-wide title gives 74, a 60-wide
    // one gives 90.
    return std::max(74.0, QFontMetricsF(font).horizontalAdvance(title) + 30);
}

void TableViewCell::setSwipeReveal(double width, const QString& title)
{
    m_swipeReveal = std::max(0.0, width);
    if (m_swipeReveal > 0 && !m_deleteButton) {
        m_deleteButton = new QPushButton(this);
        m_deleteButton->setObjectName(QStringLiteral("deleteConfirmationButton"));
        m_deleteButton->setFlat(true);
        m_deleteButton->setFocusPolicy(Qt::NoFocus);
        m_deleteButton->setStyleSheet(QStringLiteral(
            "QPushButton { background: #FF3B30; color: white; border: none; font-size: 15px; }"));
        connect(m_deleteButton, &QPushButton::clicked, this, [this] {
            // A copy runs, so a handler that replaces m_onDelete does not destroy the function
            // while it executes.
            const auto onDelete = m_onDelete;
            if (onDelete)
                onDelete();
        });
    }
    if (m_deleteButton) {
        // A null title keeps the button's previous text; closing the swipe passes {}.
        if (!title.isNull())
            m_deleteButton->setText(title);
        m_deleteButton->setVisible(m_swipeReveal > 0);
    }
    layoutContent();
}

void TableViewCell::layoutContent()
{
    const int accessory = m_accessory == Accessory::None ? 0 : kAccessoryWidth;
    const int shift = int(std::lround(m_swipeReveal));
    m_contentView->setGeometry(-shift, 0, contentWidthFor(width()), height());
    // Views placed on the cell itself slide aside with the content, so "删除" shows beside the
    // row's text instead of covering it.
    if (const int delta = shift - m_appliedShift; delta != 0) {
        for (QObject* child : children()) {
            auto* view = qobject_cast<QWidget*>(child);
            if (view && view != m_contentView && view != m_deleteButton && !view->isWindow())
                view->move(view->x() - delta, view->y());
        }
        m_appliedShift = shift;
    }
    if (m_deleteButton && m_swipeReveal > 0) {
        // The button fills the rightmost `shift` pixels and is raised above the content.
        m_deleteButton->setGeometry(width() - shift, 0, shift, height());
        m_deleteButton->raise();
    }
    const int w = m_contentView->width();
    const int h = height();
    // With an accessory the labels run to the content view's edge, which already excludes the
    // accessory's 33.
    const int left = kTextInset, right = accessory ? 0 : kTextInset;
    switch (m_style) {
    case Style::Default:
        if (m_textLabel)
            m_textLabel->setGeometry(left, 0, std::max(0, w - left - right), h);
        break;
    case Style::Value1:
        if (m_textLabel)
            m_textLabel->setGeometry(left, 0, std::max(0, w - left - right), h);
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(w / 2, 0, std::max(0, w / 2 - right), h);
        break;
    case Style::Subtitle:
        if (m_textLabel)
            m_textLabel->setGeometry(left, m_detailTextLabel ? h / 2 - 20 : 0, std::max(0, w - left - right),
                                     m_detailTextLabel ? 22 : h);
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(left, h / 2 + 2, std::max(0, w - left - right), 16);
        break;
    }
}

void TableViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

int TableViewCell::contentWidthFor(int width) const
{
    return std::max(0, width - (m_accessory == Accessory::None ? 0 : kAccessoryWidth));
}

// A built-in label of the plain styles that may take more than one line: the row grows with its
// text, as a phone's self-sizing row does.
const Label* TableViewCell::growingLabel() const
{
    if (m_style == Style::Subtitle || !m_textLabel || m_textLabel->numberOfLines() == 1)
        return nullptr;
    return m_textLabel;
}

bool TableViewCell::hasHeightForWidth() const
{
    return m_contentView->layout() != nullptr || growingLabel() != nullptr;
}

int TableViewCell::heightForWidth(int width) const
{
    const int contentWidth = contentWidthFor(width);
    const QLayout* layout = m_contentView->layout();
    if (!layout) {
        const Label* label = growingLabel();
        if (!label)
            return kDefaultHeight;
        // The label's own width in layoutContent(), and a margin above and below it that one
        // line of the label's 17-point text makes a row of the default height.
        const int right = m_accessory == Accessory::None ? kTextInset : 0;
        // The label is measured at the width layoutContent gives it: with no accessory and a 375
        // cell, 375 − 15 − 15 = 345.
        const int labelHeight = label->heightForWidth(std::max(0, contentWidth - kTextInset - right));
        // A label 60 tall gives 82; any label under 22 tall gives the default 44.
        return std::max(kDefaultHeight, labelHeight + 2 * kTextMargin);
    }
    // A layout with height-for-width is measured at the content width; any other layout gives its
    // size hint's height.
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(contentWidth)
                                       : layout->totalSizeHint().height();
}

QSize TableViewCell::sizeHint() const
{
    // Measured at the same 375 reference width the constructor uses.
    return {375, hasHeightForWidth() ? heightForWidth(375) : kDefaultHeight};
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // SelectionStyle::None never greys, whether the cell is selected or highlighted.
    const bool grey = (m_selected || m_highlighted) && m_selectionStyle == SelectionStyle::Default;
    const QColor background = grey ? kSelectedColor : m_backgroundColor;
    // An invalid or fully transparent colour paints nothing, leaving what lies beneath visible.
    if (background.isValid() && background.alpha() > 0)
        p.fillRect(rect(), background);
    if (m_accessory == Accessory::DisclosureIndicator) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xC7, 0xC7, 0xCC), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The chevron's tip is 20 from the right edge and moves left with the swipe reveal.
        const double x = width() - 15 - 5 - m_swipeReveal, y = height() / 2.0;
        p.drawPolyline(QPolygonF({QPointF(x - 3, y - 6), QPointF(x + 3, y), QPointF(x - 3, y + 6)}));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (m_separatorVisible && m_separatorShown) {
        // A hairline: half a point, drawn as a half-strength one-pixel line.
        QColor line = kSeparatorColor;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(line, 0.5));
        // A quarter above the bottom, so the half-point pen's line lies inside the widget.
        const double y = height() - 0.25;
        p.drawLine(QPointF(m_separatorInset.left(), y), QPointF(width() - m_separatorInset.right(), y));
    }
}

} // namespace ui
