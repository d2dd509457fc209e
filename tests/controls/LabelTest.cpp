#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

#include <QTest>
#include <gtest/gtest.h>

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
