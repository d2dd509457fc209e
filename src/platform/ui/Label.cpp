#include "platform/ui/Label.h"

#include "platform/ui/Screen.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace ui {

namespace {

constexpr qreal kUnlimited = 1e7;

// The most UTF-16 units a line of readable text holds per point of its width, and a few more per
// line: narrow letters with their marks, emoji sequences and tagged flags stay well below it. A
// text that goes past it without filling its lines is made of what is not seen (zero-width
// characters, marks piled on one letter), and laying out more of it would only cost time.
constexpr qreal kUnitsPerPoint = 2;
constexpr qsizetype kUnitsPerLine = 64;

// The longest character (grapheme cluster) of readable text, in UTF-16 units: emoji sequences
// and tagged flags take up to about 16, and text that keeps to Unicode's stream-safe format puts
// at most 30 marks on a letter. Laying out a letter under thousands of marks costs far more than
// a line of letters, and shows nothing more.
constexpr qsizetype kLongestCharacter = 64;

// A cut of `text` near `cut`, at the start of the character the cut would split, so that a
// flag, an emoji sequence or a letter with its marks is laid out whole or not at all. The text
// stops earlier at a character longer than kLongestCharacter, cut there between two code points
// (`stopped`).
struct Cut {
    qsizetype end = 0;
    bool stopped = false;
};
Cut readableCut(const QString& text, qsizetype cut)
{
    cut = std::clamp<qsizetype>(cut, 0, text.size());
    const auto overlong = [&text](qsizetype start) {
        qsizetype end = start + kLongestCharacter;
        if (text.at(end - 1).isHighSurrogate())
            --end;
        return Cut{end, true};
    };
    // What follows the cut decides whether it is a boundary: one more code point is looked at.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(),
                               std::min(cut + 2, text.size()));
    qsizetype start = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1 && next <= cut; next = finder.toNextBoundary()) {
        if (next - start > kLongestCharacter)
            return overlong(start);
        start = next;
    }
    if (cut - start > kLongestCharacter)
        return overlong(start);
    return {start, false};
}

// QTextLayout starts a new line only at a line separator (U+2028). The text up to `end` with each
// line break written as one: LF, CR, and the paragraph separator, which QTextLayout would lay out
// on one line with what follows. In a CR LF the LF becomes the break and the CR stays: it has no
// width and draws nothing. The text keeps its length, so a run, a cut and the part laid out keep
// their positions in it.
QString withLineSeparators(const QString& text, qsizetype end)
{
    QString laid = text.left(end);
    QChar* c = laid.data();
    for (qsizetype i = 0; i < laid.size(); ++i) {
        const char16_t u = c[i].unicode();
        if (u == u'\n' || u == QChar::ParagraphSeparator
            || (u == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n')))
            c[i] = QChar::LineSeparator;
    }
    return laid;
}

// Where the line that starts `text` (laid out as above) ends: at its break, or the CR before it.
qsizetype lineEnd(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QChar::LineSeparator || text.at(i) == u'\r')
            return i;
    }
    return text.size();
}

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
    bool goesOn = false;                 // the text goes on past what is laid out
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
    m_layout.reset();
    m_measuredWidth = -1;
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
        // A break that ends the text opens no line of its own: a server text that ends in one
        // would stand above a blank line.
        if (result.lines > 0 && line.textStart() >= shown.size())
            break;
        line.setLineWidth(wraps ? width : kUnlimited);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++result.lines;
    }
    layout.endLayout();

    result.truncated = shownEnd(result) < shown.size() || widest > width;
    // Lines cut off after a break leave the end mark after the last one shown: the label measures
    // room for it, so that one sized to fit shows that line whole.
    const int end = shownEnd(result);
    if (end > 0 && end < shown.size() && shown.at(end - 1) == QChar::LineSeparator) {
        const qreal markWidth = QFontMetricsF(font()).horizontalAdvance(QChar(0x2026));
        widest = std::max(widest, layout.lineAt(result.lines - 1).naturalTextWidth() + markWidth);
    }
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

std::shared_ptr<const Label::Layout> Label::layoutFor(qreal width, int maxLines) const
{
    if (m_layout && m_layoutWidth == width && m_layoutLines == maxLines)
        return m_layout;
    auto layout = std::make_shared<const Layout>(makeLayout(width, maxLines));
    // All the lines of a text are not kept: it may be of any length.
    if (maxLines > 0) {
        m_layout = layout;
        m_layoutWidth = width;
        m_layoutLines = maxLines;
    }
    return layout;
}

Label::Layout Label::makeLayout(qreal width, int maxLines) const
{
    const QString all = text();
    if (maxLines <= 0)
        return layoutOf(withLineSeparators(all, all.size()), width, maxLines);
    // A row may be handed a text of any length and shows a few lines of it: only a part is laid
    // out, a longer one until the lines are full before its end, so the lines and their end
    // mark come out as for the whole text. A text that never fills them stops at what its lines
    // could hold of readable text, or at a character no text is made of, and shows the end mark.
    const bool wraps = m_numberOfLines != 1 && width < kUnlimited;
    const qreal reach = width < kUnlimited ? width : qreal(Screen::width());
    const qsizetype most = qsizetype(maxLines) * (qsizetype(std::ceil(reach * kUnitsPerPoint)) + kUnitsPerLine);
    qsizetype cut = std::min(most, qsizetype(maxLines) * (qsizetype(reach / 4) + 16));
    while (cut < all.size()) {
        const Cut end = readableCut(all, cut);
        Layout part = layoutOf(withLineSeparators(all, end.end), width, maxLines);
        // Full: the lines end before the cut. An unwrapped line is long enough once it is wider
        // than it can show.
        const bool full = part.lines == maxLines && shownEnd(part) < end.end;
        qreal widest = 0;
        for (int i = 0; i < part.lines; ++i)
            widest = std::max(widest, part.text->lineAt(i).naturalTextWidth());
        if (full || (!wraps && widest > reach) || cut >= most || end.stopped) {
            part.truncated = true;
            part.goesOn = true;
            return part;
        }
        cut = std::min(cut * 4, most);
    }
    return layoutOf(withLineSeparators(all, all.size()), width, maxLines);
}

QSize Label::allLinesSize(qreal width) const
{
    if (m_measuredWidth != width) {
        m_measuredSize = measureAllLines(width).toSize();
        m_measuredWidth = width;
    }
    return m_measuredSize;
}

QSizeF Label::measureAllLines(qreal width) const
{
    if (isAttributed())
        return layoutOf(withLineSeparators(m_text, m_text.size()), width, 0).size;
    // A line break ends a line whatever stands before it, so a line of text, with its break, is
    // as tall and as wide alone as within the text: each different one is laid out once, and the
    // text measures as the sum of its lines. A server text of a million short lines, often the
    // same one again, measures in about the time of reading it through.
    const QString laid = withLineSeparators(m_text, m_text.size());
    struct Line {
        QStringView text;   // with its break; only the text's last one may have none
        qint64 times = 0;   // how often the text has it
        // What it takes laid out at `width`, in one or more lines.
        qreal height = 0;
        qreal width = 0;
    };
    std::vector<Line> lines;
    QHash<QStringView, std::size_t> seen;
    std::size_t previous = 0;
    qint64 count = 0;
    for (qsizetype start = 0; start < laid.size(); ++count) {
        const qsizetype brk = laid.indexOf(QChar::LineSeparator, start);
        const qsizetype end = brk < 0 ? laid.size() : brk + 1;
        const QStringView line = QStringView(laid).sliced(start, end - start);
        start = end;
        // A text of one line over and over is told at once, without looking each up.
        if (!lines.empty() && lines[previous].text == line) {
            ++lines[previous].times;
            continue;
        }
        const auto found = seen.constFind(line);
        if (found != seen.cend()) {
            previous = *found;
        } else {
            previous = lines.size();
            seen.insert(line, previous);
            lines.push_back({line, 0});
        }
        ++lines[previous].times;
    }
    if (qint64(lines.size()) == count)
        return layoutOf(laid, width, 0).size;

    // The different lines one after another, in the order first seen: the text's last line, the
    // only one that may lack a break, stays last.
    QString distinct;
    for (const Line& line : lines)
        distinct += line.text;
    const Layout layout = layoutOf(distinct, width, 0);
    // Each line laid out is told to the line of text it shows a part of.
    std::size_t index = 0;
    qsizetype indexEnd = lines[0].text.size();
    for (int i = 0; i < layout.lines; ++i) {
        const QTextLine row = layout.text->lineAt(i);
        while (row.textStart() >= indexEnd && index + 1 < lines.size())
            indexEnd += lines[++index].text.size();
        lines[index].height += row.height();
        lines[index].width = std::max(lines[index].width, row.naturalTextWidth());
    }
    qreal height = 0;
    qreal widest = 0;
    for (const Line& line : lines) {
        height += line.height * qreal(line.times);
        widest = std::max(widest, line.width);
    }
    return QSizeF(std::ceil(std::min(widest, width)), std::ceil(height));
}

QSize Label::sizeThatFits(const QSize& bounds) const
{
    const qreal width = bounds.width() > 0 ? bounds.width() : kUnlimited;
    QSize size = m_numberOfLines == 0 ? allLinesSize(width) : layoutFor(width, m_numberOfLines)->size.toSize();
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
    const std::shared_ptr<const Layout> laid = layoutFor(width, linesToDraw());
    const Layout& layout = *laid;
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
    const QString mark(QChar(0x2026));
    for (int i = 0; i < layout.lines; ++i) {
        const QTextLine line = layout.text->lineAt(i);
        if (top + line.y() >= height())
            break;
        const bool last = i == layout.lines - 1
                          || top + line.y() + line.height() + layout.text->lineAt(i + 1).height() > height();
        if (last && layout.truncated && elide != Qt::ElideNone) {
            const QFontMetricsF metrics(font());
            const qreal markWidth = metrics.horizontalAdvance(mark);
            const bool endsLaidOut = line.textStart() + line.textLength() >= laidOut.size();
            if (layout.goesOn && endsLaidOut && line.naturalTextWidth() + markWidth <= width) {
                // What is laid out ends within the line though the text goes on (with what is
                // not seen): the line as it is, and the mark after it.
                const qreal x = alignedX(line.naturalTextWidth() + markWidth);
                line.draw(&painter, QPointF(x, top));
                painter.drawText(QPointF(x + line.naturalTextWidth(), top + line.y() + line.ascent()), mark);
                break;
            }
            // The last line shows the rest of the text up to its next break, shortened to fit,
            // and the mark.
            QString rest = laidOut.mid(line.textStart());
            const qsizetype end = lineEnd(rest);
            const bool more = layout.goesOn || end < rest.size();
            rest.truncate(end);
            QString shown = metrics.elidedText(rest, elide, width);
            if (shown == rest && more)
                shown = metrics.elidedText(rest + mark, Qt::ElideRight, width);
            drawLine(painter, shown, top + line.y(), line.height());
            break;
        }
        line.draw(&painter, QPointF(alignedX(line.naturalTextWidth()), top));
    }
}

qreal Label::alignedX(qreal textWidth) const
{
    const qreal free = std::max(1, width()) - textWidth;
    if (m_alignment & Qt::AlignHCenter)
        return free / 2;
    if (m_alignment & Qt::AlignRight)
        return free;
    return 0;
}

void Label::drawLine(QPainter& painter, const QString& text, qreal y, qreal height) const
{
    // Laid out as the other lines are, on one line.
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(kUnlimited);
    layout.endLayout();
    if (!line.isValid())
        return;
    line.draw(&painter, QPointF(alignedX(line.naturalTextWidth()), y + (height - line.height()) / 2));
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
    return static_cast<int>(layoutFor(std::max(1, width()), linesToDraw())->text->text().size());
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        changed();
    QWidget::changeEvent(event);
}

} // namespace ui
