/*
 * Tests text helpers that count and cut by user-perceived characters, and the replaceable text
 * measurer. The first test pairs each text with its character count and the prefix prefixGraphemes
 * keeps, then checks UTF-16 length and boundary stepping. The second installs a fake measurer,
 * checks that boundingRect passes its box through, then clears it and measures with real fonts.
 */
#include "platform/ui/TextUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtilsTest, CountsAndCutsUserPerceivedCharacters)
{
    // Each of these is one character but several UTF-16 units: flag 4, family 8 (three emoji
    // joined by two joiners), accented 2 (e plus a combining acute), thumbs 4 (emoji plus a
    // skin-tone modifier).
    const QString flag = QStringLiteral("\U0001F1E8\U0001F1F3");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString accented = QStringLiteral("e\u0301");
    const QString thumbs = QStringLiteral("\U0001F44D\U0001F3FD");
    struct Case {
        QString text;
        int count;
        int cut;
        QString prefix;
    };
    // A cut past the count returns the whole text; a cut of zero or less, or any cut of an empty
    // text, returns an empty string.
    for (const Case& c : {Case{"", 0, 3, ""},
                          Case{"abc", 3, 2, "ab"},
                          Case{flag + flag, 2, 1, flag},
                          Case{family + "x", 2, 1, family},
                          Case{accented + "x", 2, 1, accented},
                          Case{thumbs + thumbs, 2, 1, thumbs},
                          Case{"中文字", 3, 2, "中文"},
                          Case{"ab", 2, 5, "ab"},
                          Case{"ab", 2, 0, ""},
                          Case{"ab", 2, -1, ""}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ui::text::graphemeCount(c.text), c.count);
        EXPECT_EQ(ui::text::prefixGraphemes(c.text, c.cut), c.prefix);
    }
    EXPECT_EQ(ui::text::utf16Length(flag), 4);
    // "a" + family is 9 UTF-16 units; stepping back from 9 lands at 1, just after "a", crossing
    // the whole family in one step.
    EXPECT_EQ(ui::text::previousGraphemeBoundary("a" + family, 9), 1);
    // Stepping forward from 0 lands at 2, past the e and its mark together.
    EXPECT_EQ(ui::text::nextGraphemeBoundary(accented + "x", 0), 2);
}

TEST(TextUtilsTest, MeasurementCanBeReplaced)
{
    QSizeF seenBox;
    // The fake measurer records the box it is handed and answers 10 per UTF-16 unit by 20 high, so
    // "abc" measures 30 by 20.
    ui::text::setMeasurer([&](const QString& text, const QFont&, const QSizeF& box) {
        seenBox = box;
        return QRectF(0, 0, 10.0 * text.size(), 20);
    });
    EXPECT_EQ(ui::text::boundingRect("abc", QFont(), 100, 70), QRectF(0, 0, 30, 20));
    EXPECT_EQ(seenBox, QSizeF(100, 70));
    // An empty measurer restores real font measuring, which the rest of this test depends on.
    ui::text::setMeasurer({});

    // With fonts: wrapping into a narrow box takes more height than one line.
    const QString text = "several words that wrap onto more than one line";
    const QRectF line = ui::text::boundingRect(text, QFont());
    const QRectF wrapped = ui::text::boundingRect(text, QFont(), line.width() / 3);
    EXPECT_GT(wrapped.height(), line.height());
    // The wrapped width may exceed a third of the one-line width by at most one unit.
    EXPECT_LE(wrapped.width(), line.width() / 3 + 1);
}

} // namespace
