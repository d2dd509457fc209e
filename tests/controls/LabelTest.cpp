#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(LabelTest, AttributedRunsJoinIntoTheTextAndPlainTextDropsThem)
{
    ui::Label label;
    label.setTextColor(Qt::blue);
    label.setAttributedText({{"*", Qt::red, std::nullopt, -3}, {"姓名", {}, std::nullopt, 0}});
    EXPECT_EQ(label.text(), "*姓名");
    EXPECT_TRUE(label.isAttributed());
    EXPECT_EQ(label.textColor(), QColor(Qt::blue));

    label.setText("plain");
    EXPECT_FALSE(label.isAttributed());
    EXPECT_EQ(label.text(), "plain");
}

TEST(LabelTest, LineCountDecidesWrapping)
{
    ui::Label label("a sentence long enough to need several lines in a narrow box");
    const QSize oneLine = label.sizeThatFits();
    const QSize narrow(oneLine.width() / 3, 0);

    label.setNumberOfLines(1);
    EXPECT_EQ(label.sizeThatFits(narrow).height(), oneLine.height());
    label.setNumberOfLines(2);
    EXPECT_EQ(label.sizeThatFits(narrow).height(), 2 * oneLine.height());
    label.setNumberOfLines(0);
    EXPECT_GE(label.sizeThatFits(narrow).height(), 3 * oneLine.height());
    EXPECT_LE(label.sizeThatFits(narrow).width(), narrow.width());
    EXPECT_EQ(ui::Label().sizeThatFits(), QSize(0, 0));
}

// A label drawn at `size` on white.
static QImage drawnAt(ui::Label& label, QSize size)
{
    label.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

// A line break (LF, CR LF or CR; a line or paragraph separator) starts a new line, in the size
// the label measures and in what it draws: the lines come out as one-line labels of each line
// stacked, the last one a line limit shows ending in the mark when more follows. A CR LF is one
// break; a break at the very end opens no line of its own.
TEST(LabelTest, ALineBreakStartsANewLine)
{
    const QString ls(QChar::LineSeparator), ps(QChar::ParagraphSeparator);
    struct Case {
        const char* name;
        QString text;
        int lines;                // the label's line limit
        QStringList shown;        // what each line shows
    };
    const Case cases[] = {
        {"LF", "甲乙丙\n丁戊\n己", 0, {"甲乙丙", "丁戊", "己"}},
        {"CR LF", "甲乙丙\r\n丁戊\r\n己", 0, {"甲乙丙", "丁戊", "己"}},
        {"CR", "甲乙丙\r丁戊\r己", 0, {"甲乙丙", "丁戊", "己"}},
        {"mixed", "甲\r\n乙\n丙\r丁" + ls + "戊" + ps + "己", 0, {"甲", "乙", "丙", "丁", "戊", "己"}},
        {"LF CR is two", "甲\n\r乙", 0, {"甲", "", "乙"}},
        {"empty lines between", "甲\n\n乙\r\n\r\n丙\r\r丁", 0, {"甲", "", "乙", "", "丙", "", "丁"}},
        {"a break at the end", "甲乙\r\n", 0, {"甲乙"}},
        {"only breaks", "\n\r\n\r", 0, {"", "", ""}},
        {"LF, two lines", "甲乙丙\n丁戊\n己", 2, {"甲乙丙", "丁戊…"}},
        {"CR LF, two lines", "甲乙丙\r\n丁戊\r\n己", 2, {"甲乙丙", "丁戊…"}},
        {"CR, two lines", "甲乙丙\r丁戊\r己", 2, {"甲乙丙", "丁戊…"}},
        {"mixed, one line", "甲乙丙\r\n丁\n戊\r己", 1, {"甲乙丙…"}},
        {"as many lines as the limit", "甲乙丙\r\n丁戊\n", 2, {"甲乙丙", "丁戊"}},
        {"an empty line cut", "甲乙丙\n\n丁", 2, {"甲乙丙", "…"}},
    };
    // An empty line is as tall as a line of the label's own font (the Chinese ones take a taller
    // fallback font).
    const auto oneLine = [](const QString& line) {
        return ui::Label(line.isEmpty() ? QStringLiteral(" ") : line).sizeThatFits();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Label label(c.text);
        label.setNumberOfLines(c.lines);
        int width = 0, height = 0;
        for (const QString& line : c.shown) {
            width = std::max(width, line.isEmpty() ? 0 : oneLine(line).width());
            height += oneLine(line).height();
        }
        EXPECT_EQ(label.sizeThatFits().width(), width);
        EXPECT_EQ(label.sizeThatFits().height(), height);
        EXPECT_EQ(label.heightForWidth(200), height);

        const QSize size(200, height);
        QImage stacked(size, QImage::Format_ARGB32_Premultiplied);
        stacked.fill(Qt::white);
        int y = 0;
        for (const QString& text : c.shown) {
            ui::Label line(text);
            line.resize(size.width(), oneLine(text).height());
            line.render(&stacked, QPoint(0, y));
            y += line.height();
        }
        EXPECT_TRUE(drawnAt(label, size) == stacked) << "drawn otherwise than its lines one under another";
    }
}

// A label of no line limit measures as its whole text laid out (here: under a line limit it never
// reaches), however many of its lines are the same one, and again after anything it shows changes.
TEST(LabelTest, AllTheLinesMeasureAsTheWholeTextLaidOut)
{
    const auto laidOutWhole = [](const ui::Label& label, int width) {
        ui::Label whole;
        if (label.isAttributed())
            whole.setAttributedText(label.attributedText());
        else
            whole.setText(label.text());
        whole.setFont(label.font());
        whole.setNumberOfLines(100'000);
        return whole.sizeThatFits(QSize(width, 0));
    };
    const QString wrapping = QStringLiteral("一行长得要在窄框里折成好几行的字");
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"one line over and over", QStringLiteral("甲\n").repeated(300)},
        {"the last one without its break", QStringLiteral("甲\n").repeated(30) + "甲"},
        {"the first again at the end, without its break", "甲\nab\n甲"},
        {"lines of other heights by turns", QStringLiteral("甲\nab\n").repeated(30)},
        {"wrapping lines", (wrapping + "\n").repeated(20) + "ab"},
        {"empty lines, CR LFs and CRs", QStringLiteral("\r\n\n甲\r\n\rab\n").repeated(30)},
        {"all different", "甲\nab\n" + wrapping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Label label(c.text);
        label.setNumberOfLines(0);
        for (int width : {0, 80, 200, 80})
            EXPECT_EQ(label.sizeThatFits(QSize(width, 0)), laidOutWhole(label, width)) << "at width " << width;
    }

    ui::Label label(QStringLiteral("甲\n").repeated(40));
    label.setNumberOfLines(0);
    const auto measuresAsWhole = [&](const char* after) {
        SCOPED_TRACE(after);
        // The width of the last measure first: a measure kept from before the change would answer.
        for (int width : {200, 80, 200}) {
            EXPECT_EQ(label.heightForWidth(width), laidOutWhole(label, width).height());
            EXPECT_EQ(label.heightForWidth(width), laidOutWhole(label, width).height()) << "measured again";
        }
    };
    measuresAsWhole("the first measure");
    label.setText((wrapping + "\n").repeated(10));
    measuresAsWhole("a new text");
    QFont larger = label.font();
    larger.setPointSize(larger.pointSize() * 2);
    label.setFont(larger);
    measuresAsWhole("a larger font");
    label.setAttributedText({{"甲\n", {}, QFont(larger.family(), larger.pointSize() * 2), 0}, {wrapping, {}, {}, 0}});
    measuresAsWhole("attributed runs");
    label.setNumberOfLines(2);
    label.setText(QStringLiteral("ab\n").repeated(10));
    label.setNumberOfLines(0);
    measuresAsWhole("a new text under a line limit");
}

// Where the ink of a painted label lies: [left, right] columns of its dark pixels.
static std::pair<int, int> inkColumns(ui::Label& label)
{
    const QImage image = label.grab().toImage();
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(LabelTest, HorizontalAlignmentPlacesTheTextForOneAndManyLines)
{
    struct Case {
        Qt::Alignment alignment;
        int lines;
    };
    for (const Case c : {Case{Qt::AlignCenter, 1}, Case{Qt::AlignCenter, 0}, Case{Qt::AlignRight | Qt::AlignVCenter, 1},
                         Case{Qt::AlignLeft | Qt::AlignVCenter, 1}}) {
        ui::Label label;
        label.setStyleSheet(QStringLiteral("background: white"));
        label.setTextColor(Qt::black);
        label.setText(QStringLiteral("A"));
        label.setNumberOfLines(c.lines);
        label.setAlignment(c.alignment);
        label.resize(120, 40);
        const auto [left, right] = inkColumns(label);
        ASSERT_LE(left, right);
        const int middle = (left + right) / 2;
        if (c.alignment & Qt::AlignHCenter)
            EXPECT_NEAR(middle, 60, 4) << c.lines;
        else if (c.alignment & Qt::AlignRight)
            EXPECT_GT(left, 90);
        else
            EXPECT_LT(right, 30);
    }
}

// A row handed a server text of any length lays out about what it shows, and shows what it
// would show for a text just longer than fits: its lines at its width, with the end mark.
TEST(LabelTest, AHugeTextIsLaidOutOnlyAsFarAsTheLinesShow)
{
    const QString huge(2'000'000, QChar(0x5B57));   // 字
    const QString justLonger(400, QChar(0x5B57));
    struct Case {
        const char* name;
        int lines;
        QSize size;
    };
    const Case cases[] = {
        {"one line", 1, {239, 22}},
        {"two lines", 2, {239, 44}},
        {"as many as the height holds", 0, {239, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Label row(huge);
        row.setNumberOfLines(c.lines);
        row.resize(c.size);
        EXPECT_EQ(row.text().size(), huge.size());   // the whole text stays
        EXPECT_LT(row.laidOutLength(), 2'000);
        if (c.lines > 0) {
            const QSize fits = row.sizeThatFits(QSize(c.size.width(), 0));
            EXPECT_LE(fits.width(), c.size.width());
            EXPECT_EQ(fits.height(), ui::Label(QStringLiteral("字")).sizeThatFits().height() * c.lines);
        }

        ui::Label shorter(justLonger);
        shorter.setNumberOfLines(c.lines);
        shorter.resize(c.size);
        EXPECT_EQ(row.grab().toImage(), shorter.grab().toImage());
    }

    // Measured on one unlimited line, it reaches past the screen and stops there.
    ui::Label line(huge);
    EXPECT_LT(line.sizeThatFits(QSize(0, 22)).width(), 100'000);
    EXPECT_GT(line.sizeThatFits(QSize(0, 22)).width(), 375);
    EXPECT_LT(line.laidOutLength(), 2'000);

    // A label that shows every line (a detail screen's) lays out the whole text.
    ui::Label detail(justLonger);
    detail.setNumberOfLines(0);
    detail.resize(239, detail.heightForWidth(239));
    EXPECT_EQ(detail.laidOutLength(), justLonger.size());
}

// A server text of any shape, not only one that fills lines at once, is laid out no further
// than its lines could show of readable text: one that never fills them (nothing but zero-width
// characters, marks piled on a letter, spaces) stops there and shows the end mark;
// one that fills them shows what a text just longer than fits shows, its characters (emoji
// sequences, flags, letters with marks, CR LFs) never split.
TEST(LabelTest, ATextOfAnyShapeIsLaidOutOnlyAsFarAsItsLinesCouldShow)
{
    constexpr qsizetype length = 2'000'000;
    const QString ellipsis(QChar(0x2026));
    struct Shape {
        const char* name;
        QString unit;       // repeated to 2,000,000 UTF-16 units; a single first character if set
        QString first;
        bool fillsLines;    // readable text: its lines fill at once
        bool drawsNothing;  // of itself (the end mark aside)
    };
    const Shape shapes[] = {
        {"zero-width spaces", QString(QChar(0x200B)), {}, false, true},
        {"joiners", QString(QChar(0x200D)), {}, false, true},
        {"spaces", QStringLiteral(" "), {}, false, false},
        {"a letter under accents", QString(QChar(0x0301)), QStringLiteral("a"), false, false},
        {"accents alone", QString(QChar(0x0301)), {}, false, false},
        {"tag characters (surrogate pairs)", QString::fromUcs4(U"\U000E0041"), {}, false, false},
        {"Chinese", QStringLiteral("字"), {}, true, false},
        {"bare line feeds (a line each)", QStringLiteral("\n"), {}, true, false},
        {"bare CR LFs", QStringLiteral("\r\n"), {}, true, false},
        {"words", QStringLiteral("word "), {}, true, false},
        {"family emoji", QStringLiteral("👨‍👩‍👧‍👦"), {}, true, false},
        {"flags", QStringLiteral("🇨🇳"), {}, true, false},
        {"letters with a mark", QStringLiteral("e\u0301"), {}, true, false},
    };
    struct Size {
        const char* name;
        int lines;
        QSize size;
    };
    const Size sizes[] = {
        {"one line", 1, {239, 22}},
        {"two lines", 2, {239, 44}},
        {"as many as the height holds", 0, {239, 60}},
    };
    const auto label = [](const QString& text, const Size& size) {
        auto shown = std::make_unique<ui::Label>(text);
        shown->setNumberOfLines(size.lines);
        shown->resize(size.size);
        return shown;
    };
    for (const Shape& shape : shapes) {
        const QString huge = (shape.first + shape.unit.repeated(length / shape.unit.size())).left(length);
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::string(shape.name) + ", " + size.name);
            auto row = label(huge, size);
            const QImage drawn = row->grab().toImage();
            EXPECT_EQ(row->text().size(), huge.size());   // the whole text stays
            const int laidOut = row->laidOutLength();
            ASSERT_GT(laidOut, 0);
            EXPECT_LT(laidOut, 4'000);
            EXPECT_FALSE(huge.at(laidOut - 1).isHighSurrogate()) << "a surrogate pair split at " << laidOut;
            if (size.lines > 0) {
                EXPECT_LE(row->sizeThatFits(QSize(size.size.width(), 0)).height(), size.size.height());
            }

            if (shape.fillsLines) {
                EXPECT_EQ(laidOut % shape.unit.size(), 0) << "a character split at " << laidOut;
                EXPECT_TRUE(drawn == label(shape.unit.repeated(300), size)->grab().toImage())
                    << "drawn otherwise than a text just longer than fits";
            } else if (shape.drawsNothing) {
                EXPECT_TRUE(drawn == label(ellipsis, size)->grab().toImage()) << "not the end mark alone";
            } else {
                // Something more than a short run of the same shows: the end mark.
                EXPECT_FALSE(drawn == label(shape.first + shape.unit.repeated(8), size)->grab().toImage())
                    << "no end mark";
            }
        }
    }
}

TEST(SwitchTest, OnlyTheUsersTapReports)
{
    QWidget window;
    auto* toggle = new ui::Switch(&window);
    window.show();
    std::vector<bool> reported;
    toggle->valueChanged = [&](ui::Switch* s) { reported.push_back(s->isOn()); };

    toggle->setOn(true);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    toggle->setEnabled(false);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());

    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

} // namespace
