#include "app/pay/SalaryCells.h"

#include "app/core/Colors.h"
#include "platform/ui/Font.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPalette>
#include <QPainter>

namespace app::pay {

namespace {
constexpr int kArrowRoom = 36;
}

FoldingParentCell::FoldingParentCell(const QString& identifier)
    : ui::ExpandableParentCell(identifier)
    , m_title(new QLabel(contentView()))
    , m_suntitle(new QLabel(contentView()))
{
    m_title->setFont(ui::systemFont(15));
    m_title->setWordWrap(true);
    m_suntitle->setFont(ui::systemFont(15));
    m_suntitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_suntitle->setStyleSheet(QStringLiteral("color: %1;").arg(colors::darkGrayText.name()));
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
    layoutTexts();
}

int FoldingParentCell::heightForWidth(int width) const
{
    const int textWidth = std::max(40, width - 32 - kArrowRoom);
    const QRect text = QFontMetrics(m_title->font())
                           .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_title->text());
    return std::max(44, text.height() + 24);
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
        m_title->setGeometry(16, 0, w - 32 - kArrowRoom, h);
        m_suntitle->setGeometry(w - kArrowRoom, 0, 0, h);
        return;
    }
    // The amount keeps its width; a long caption wraps beside it.
    const int amount = std::min(w / 2, QFontMetrics(m_suntitle->font()).horizontalAdvance(m_suntitle->text()) + 8);
    m_suntitle->setGeometry(w - kArrowRoom - amount, 0, amount, h);
    m_title->setGeometry(16, 0, std::max(40, w - kArrowRoom - amount - 24), h);
}

void paintClosedRow(ui::TableViewCell* cell)
{
    if (!cell)
        return;
    const QColor closed = colors::closedRow;
    cell->setBackgroundColor(closed);
    cell->contentView()->setAutoFillBackground(true);
    QPalette palette = cell->contentView()->palette();
    palette.setColor(QPalette::Window, closed);
    cell->contentView()->setPalette(palette);
}

namespace {

const QFont& itemFont()
{
    static const QFont font = ui::systemFont(14);
    return font;
}

} // namespace

ExpandedCell::ExpandedCell() : ui::TableViewCell(Style::Value1)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(colors::openRowFill);
    contentView()->installEventFilter(this);
}

void ExpandedCell::setTexts(const QString& caption, const QString& value)
{
    m_caption = caption;
    m_value = value;
    contentView()->update();
}

// The texts are drawn on the content view, which lies above the cell's own background.
bool ExpandedCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != contentView() || event->type() != QEvent::Paint)
        return ui::TableViewCell::eventFilter(watched, event);
    QWidget* content = contentView();
    const int width = content->width();
    const int height = content->height();
    QPainter painter(content);
    painter.setFont(itemFont());
    const int valueWidth = std::min(width / 2, QFontMetrics(itemFont()).horizontalAdvance(m_value) + 4);
    const QRect valueRect(width - 16 - valueWidth, 0, valueWidth, height);
    painter.setPen(colors::secondaryText);
    painter.drawText(valueRect, Qt::AlignRight | Qt::AlignVCenter, m_value);
    painter.setPen(colors::black);
    painter.drawText(QRect(16, 0, std::max(20, valueRect.left() - 24), height),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_caption);
    return true;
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
    m_suntitle->setGeometry(12, 2, width() - 24, height() - 4);
}

} // namespace app::pay
