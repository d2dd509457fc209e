#include "platform/ui/Label.h"

#include "platform/ui/Screen.h"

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
    std::unique_ptr<QTextLayout> text;   // holds the laid-out part of the text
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

Label::Layout Label::layoutOf(const QString& shown, qreal width, int maxLines) const
{
    Layout result;
    result.text = std::make_unique<QTextLayout>(shown, font());
    QTextLayout& layout = *result.text;

    QList<QTextLayout::FormatRange> formats;
    int start = 0;
    for (const TextRun& run : m_runs) {
        if (start >= shown.size())
            break;
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = std::min(static_cast<int>(run.text.size()), static_cast<int>(shown.size()) - start);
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
        if (maxLines > 0 && result.lines == maxLines)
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

    result.truncated = shownEnd(result) < shown.size() || widest > width;
    result.size = QSizeF(std::ceil(std::min(widest, width)), std::ceil(height));
    if (shown.isEmpty())
        result.size = QSizeF(0, 0);
    return result;
}

int Label::shownEnd(const Layout& layout)
{
    if (layout.lines == 0)
        return 0;
    const QTextLine last = layout.text->lineAt(layout.lines - 1);
    return last.textStart() + last.textLength();
}

Label::Layout Label::layoutFor(qreal width, int maxLines) const
{
    const QString all = text();
    if (maxLines <= 0)
        return layoutOf(all, width, maxLines);
    // A row may be handed a text of any length and shows a few lines of it: only a part is laid
    // out, a longer one until the lines are full before its end, so the lines and their end
    // mark come out as for the whole text.
    const bool wraps = m_numberOfLines != 1 && width < kUnlimited;
    const qreal reach = width < kUnlimited ? width : qreal(Screen::width());
    qsizetype cut = qsizetype(maxLines) * (qsizetype(reach / 4) + 16);
    while (cut < all.size()) {
        if (all.at(cut - 1).isHighSurrogate())
            ++cut;
        Layout part = layoutOf(all.left(cut), width, maxLines);
        // Full: the lines end before the cut. An unwrapped line is long enough once it is wider
        // than it can show.
        const bool full = part.lines == maxLines && shownEnd(part) < cut;
        qreal widest = 0;
        for (int i = 0; i < part.lines; ++i)
            widest = std::max(widest, part.text->lineAt(i).naturalTextWidth());
        if (full || (!wraps && widest > reach)) {
            part.truncated = true;
            return part;
        }
        cut *= 4;
    }
    return layoutOf(all, width, maxLines);
}

QSize Label::sizeThatFits(const QSize& bounds) const
{
    const qreal width = bounds.width() > 0 ? bounds.width() : kUnlimited;
    QSize size = layoutFor(width, m_numberOfLines).size.toSize();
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
    Layout layout = layoutFor(width, linesToDraw());
    const QString laidOut = layout.text->text();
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
            const QString rest = laidOut.mid(line.textStart());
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

int Label::linesToDraw() const
{
    if (m_numberOfLines > 0)
        return m_numberOfLines;
    // As many as the height holds, and one more to tell whether the text goes on.
    qreal lineHeight = QFontMetricsF(font()).height();
    for (const TextRun& run : m_runs) {
        if (run.font)
            lineHeight = std::min(lineHeight, QFontMetricsF(*run.font).height());
    }
    if (lineHeight <= 0)
        return 0;
    return int(std::ceil(height() / lineHeight)) + 1;
}

int Label::laidOutLength() const
{
    const QString all = text();
    if (all.isEmpty())
        return 0;
    return static_cast<int>(layoutFor(std::max(1, width()), linesToDraw()).text->text().size());
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        changed();
    QWidget::changeEvent(event);
}

} // namespace ui
