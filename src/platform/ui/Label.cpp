#include "platform/ui/Label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <limits>
#include <memory>

namespace ui {

namespace {

constexpr qreal kUnlimited = 1e7;

Qt::TextElideMode elideMode(Label::Truncation truncation)
{
    switch (truncation) {
    case Label::Truncation::Head: return Qt::ElideLeft;
    case Label::Truncation::Middle: return Qt::ElideMiddle;
    case Label::Truncation::Tail: return Qt::ElideRight;
    case Label::Truncation::Clip: return Qt::ElideNone;
    }
    return Qt::ElideRight;
}

} // namespace

struct Label::Layout {
    std::unique_ptr<QTextLayout> text;
    int lines = 0;
    bool truncated = false;
    QSizeF size;
};

Label::Label(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

Label::Label(const QString& text, QWidget* parent)
    : Label(parent)
{
    setText(text);
}

QString Label::text() const
{
    if (m_runs.empty())
        return m_text;
    QString joined;
    for (const TextRun& run : m_runs)
        joined += run.text;
    return joined;
}

void Label::setText(const QString& text)
{
    m_runs.clear();
    m_text = text;
    changed();
}

void Label::setAttributedText(const AttributedText& runs)
{
    m_runs = runs;
    m_text = text();
    changed();
}

void Label::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void Label::setFont(const QFont& font)
{
    QWidget::setFont(font);
    changed();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Label::setNumberOfLines(int lines)
{
    m_numberOfLines = std::max(0, lines);
    changed();
}

void Label::setTruncation(Truncation truncation)
{
    m_truncation = truncation;
    update();
}

void Label::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void Label::changed()
{
    updateGeometry();
    update();
}

Label::Layout Label::layoutFor(qreal width) const
{
    Layout result;
    const QString all = text();
    result.text = std::make_unique<QTextLayout>(all, font());
    QTextLayout& layout = *result.text;

    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const TextRun& run : m_runs) {
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = static_cast<int>(run.text.size());
        if (run.color.isValid())
            range.format.setForeground(run.color);
        const QFont runFont = run.font.value_or(font());
        if (run.font)
            range.format.setFont(runFont);
        if (run.baselineOffset != 0) {
            const qreal height = QFontMetricsF(runFont).height();
            if (height > 0)
                range.format.setBaselineOffset(run.baselineOffset / height * 100);
        }
        formats.append(range);
        start += range.length;
    }
    layout.setFormats(formats);

    const bool wraps = m_numberOfLines != 1 && width < kUnlimited;
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Lines are laid out from the left and aligned by hand when painted: an unwrapped line has an
    // unlimited width, where the layout's own centring would move the text out of sight.
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);

    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    while (true) {
        if (m_numberOfLines > 0 && result.lines == m_numberOfLines)
            break;
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wraps ? width : kUnlimited);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++result.lines;
    }
    layout.endLayout();

    const int shownEnd = result.lines > 0
        ? layout.lineAt(result.lines - 1).textStart() + layout.lineAt(result.lines - 1).textLength()
        : 0;
    result.truncated = shownEnd < all.size() || widest > width;
    result.size = QSizeF(std::ceil(std::min(widest, width)), std::ceil(height));
    if (all.isEmpty())
        result.size = QSizeF(0, 0);
    return result;
}

QSize Label::sizeThatFits(const QSize& bounds) const
{
    const qreal width = bounds.width() > 0 ? bounds.width() : kUnlimited;
    QSize size = layoutFor(width).size.toSize();
    if (bounds.height() > 0)
        size.setHeight(std::min(size.height(), bounds.height()));
    return size;
}

QSize Label::sizeHint() const
{
    return sizeThatFits();
}

QSize Label::minimumSizeHint() const
{
    return QSize(0, 0);
}

int Label::heightForWidth(int width) const
{
    return sizeThatFits(QSize(width, 0)).height();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backgroundColor.alpha() > 0)
        painter.fillRect(rect(), m_backgroundColor);
    const QString all = text();
    if (all.isEmpty())
        return;

    const qreal width = std::max(1, this->width());
    Layout layout = layoutFor(width);
    const qreal contentHeight = std::min<qreal>(layout.size.height(), height());
    qreal top = 0;
    if (m_alignment & Qt::AlignBottom)
        top = height() - contentHeight;
    else if (!(m_alignment & Qt::AlignTop))
        top = (height() - contentHeight) / 2;

    painter.setPen(m_textColor);
    painter.setFont(font());
    painter.setClipRect(rect());
    const Qt::TextElideMode elide = elideMode(m_truncation);
    for (int i = 0; i < layout.lines; ++i) {
        const QTextLine line = layout.text->lineAt(i);
        if (top + line.y() >= height())
            break;
        const bool last = i == layout.lines - 1
                          || top + line.y() + line.height() + layout.text->lineAt(i + 1).height() > height();
        if (last && layout.truncated && elide != Qt::ElideNone) {
            // The last line shows the rest of the text, shortened to fit.
            const QString rest = all.mid(line.textStart());
            const QString shown = QFontMetricsF(font()).elidedText(rest, elide, width);
            painter.drawText(QRectF(0, top + line.y(), width, line.height()),
                             (m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shown);
            break;
        }
        qreal x = 0;
        const qreal free = width - line.naturalTextWidth();
        if (m_alignment & Qt::AlignHCenter)
            x = free / 2;
        else if (m_alignment & Qt::AlignRight)
            x = free;
        line.draw(&painter, QPointF(x, top));
    }
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        changed();
    QWidget::changeEvent(event);
}

} // namespace ui
