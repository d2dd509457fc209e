/*
 * Checks a text view's current layout against its viewport as a gtest assertion, so a failing test
 * prints the measured numbers.
 */
#include "support/TextViewProbes.h"

#include "platform/ui/TextView.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace probes {

::testing::AssertionResult showsEveryLine(const ui::TextView* view)
{
    if (!view)
        return ::testing::AssertionFailure() << "no text view";
    const QTextDocument* document = view->document();
    const QRectF last = document->documentLayout()->blockBoundingRect(document->lastBlock());
    const int shown = view->viewport()->height();
    const int scrolled = view->verticalScrollBar()->value();
    // A hidden or zero-width view has no meaningful layout, so it fails with its own message
    // before any comparison.
    if (view->isHidden() || view->viewport()->width() <= 0)
        return ::testing::AssertionFailure() << "the view is not laid out";
    // Any scroll offset fails even when the last line fits, because lines above are then out of
    // sight; a last line ending at 130 in a view 120 high also fails.
    if (scrolled != 0 || last.bottom() > shown)
        return ::testing::AssertionFailure() << "the last line ends at " << last.bottom() << " in a view " << shown
                                             << " high, scrolled by " << scrolled;
    return ::testing::AssertionSuccess();
}

} // namespace probes
