#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <limits>

namespace ui::text {

// Characters as a user perceives them (extended grapheme clusters): a flag, an emoji sequence,
// a letter with combining marks or a Chinese character each count as one.
int graphemeCount(const QString& text);
// The first `count` user-perceived characters; never splits a surrogate pair or a cluster.
QString prefixGraphemes(const QString& text, int count);
// Length in UTF-16 code units, the unit of edit ranges.
inline int utf16Length(const QString& text) { return static_cast<int>(text.size()); }

// The cluster boundary before / after a UTF-16 position, so that a delete key removes one whole
// character (an emoji flag is four code units).
int previousGraphemeBoundary(const QString& text, int position);
int nextGraphemeBoundary(const QString& text, int position);

constexpr qreal unlimited = std::numeric_limits<qreal>::max();

// The box a text needs in a font: one line when `width` is unlimited, otherwise wrapped at words
// within `width`. Tests replace the measurer so that results do not depend on installed fonts.
using Measurer = std::function<QRectF(const QString& text, const QFont& font, const QSizeF& box)>;
QRectF boundingRect(const QString& text, const QFont& font, qreal width = unlimited,
                    qreal height = unlimited);
void setMeasurer(Measurer measurer);          // empty: font metrics

} // namespace ui::text
