/*
 * Provides grapheme-cluster helpers built on QTextBoundaryFinder, plus text measurement through a
 * measurer that can be replaced. The delete keys of the text inputs use the boundary functions, so
 * one key press removes one whole user-perceived character. boundingRect uses the installed
 * measurer when one is set and falls back to QFontMetricsF otherwise.
 */
#include "platform/ui/TextUtils.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <cmath>

namespace ui::text {

namespace {

Measurer& installedMeasurer()
{
    // This is empty until setMeasurer installs a function; passing an empty function restores font
    // metrics.
    static Measurer measurer;
    return measurer;
}

QRectF measureWithFont(const QString& text, const QFont& font, const QSizeF& box)
{
    const QFontMetricsF metrics(font);
    // An unlimited width means one line: its advance and line height, each rounded up.
    if (box.width() >= unlimited)
        return QRectF(0, 0, std::ceil(metrics.horizontalAdvance(text)), std::ceil(metrics.height()));
    // Otherwise the text wraps at words within the box width and is aligned to the top left.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, box.width(), unlimited / 4),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return QRectF(0, 0, std::ceil(bounds.width()), std::ceil(bounds.height()));
}

} // namespace

int graphemeCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The start of the text is not a boundary that toNextBoundary returns, and it returns -1 at
    // the end. So "e" plus a combining accent counts 1.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString prefixGraphemes(const QString& text, int count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // When the text has fewer clusters than count, the whole text is returned.
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

int previousGraphemeBoundary(const QString& text, int position)
{
    if (position <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // A position past the end is clamped to the text size.
    finder.setPosition(std::min<qsizetype>(position, text.size()));
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? 0 : static_cast<int>(previous);
}

int nextGraphemeBoundary(const QString& text, int position)
{
    if (position >= text.size())
        return static_cast<int>(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(std::max(position, 0));
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? static_cast<int>(text.size()) : static_cast<int>(next);
}

QRectF boundingRect(const QString& text, const QFont& font, qreal width, qreal height)
{
    const QSizeF box(width, height);
    // An empty std::function converts to false, so font metrics are used.
    if (const Measurer& measurer = installedMeasurer())
        return measurer(text, font, box);
    return measureWithFont(text, font, box);
}

void setMeasurer(Measurer measurer)
{
    installedMeasurer() = std::move(measurer);
}

} // namespace ui::text
