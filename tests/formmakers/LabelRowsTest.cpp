/*
 * Checks the base row maker and the label-style rows built on it. The cell is made lazily and only
 * once. Enabling and disabling rewrites the label colours and refreshes the row. A refresh treats
 * an absent title differently from an absent subtitle, and a tap runs the row's handler and then
 * deselects, unless the row is disabled. Most tests append the rows as one section to a
 * FormFixture form, show it, drive the rows through their public members, then read the cell's
 * labels and buttons. The last test checks that each button of the button row fires only its own
 * closure, and where the subtitle ends.
 */
#include "FormFixture.h"

#include "app/formmakers/LabelButtonRows.h"
#include "app/formmakers/LabelPerRow.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace app;

// A RowMaker built only from a cell factory starts enabled, 44 high, with no cell and no maker.
// The cellSetup closure runs at the moment the cell is made, never afterwards.
TEST(RowMakerBase, CellIsMadeOnceAndEnabledWritesRefresh)
{
    RowMaker row([] { return new ui::TableViewCell; });
    EXPECT_EQ(row.rowHeight(), 44);
    EXPECT_TRUE(row.enabled());
    EXPECT_FALSE(row.hasCell());
    EXPECT_EQ(row.maker(), nullptr);

    int setups = 0, updates = 0;
    row.cellSetup([&](ui::TableViewCell&) { ++setups; });
    row.onUpdate = [&](RowMaker&) { ++updates; };
    row.setEnabled(true); // even the current value makes the cell and refreshes it
    EXPECT_TRUE(row.hasCell());
    EXPECT_EQ(updates, 1);
    // setEnabled already made the cell, so cellInstance hands back that same pointer on every
    // call, and the setup closure has run exactly once.
    ui::TableViewCell* cell = row.cellInstance();
    EXPECT_EQ(row.cellInstance(), cell);
    EXPECT_EQ(setups, 1);
    row.cellSetup([&](ui::TableViewCell&) { setups += 10; }); // too late: the cell exists
    row.cellInstance();
    EXPECT_EQ(setups, 1);

    int selected = 0;
    row.onSelected = [&](RowMaker&) { ++selected; };
    // Disabling turns interaction off on the cell, and cellSelected then skips onSelected, so the
    // count stays 0.
    row.setEnabled(false);
    EXPECT_FALSE(isCellInteractionEnabled(cell));
    row.cellSelected({0, 0});
    EXPECT_EQ(selected, 0);
}

// A shown LabelRow paints its title blue and its subtitle black, which are the colours that
// re-enabling must bring back.
TEST(LabelRow, UpdateRulesAndColourMemory)
{
    FormFixture f;
    auto row = std::make_shared<LabelRow>();
    EXPECT_EQ(row->rowHeight(), 40);
    EXPECT_EQ(row->subTitleDisabledColor, QColor(Qt::lightGray));
    row->title = QStringLiteral("申请人");
    row->subTitle = QStringLiteral("张三");
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    ui::Label* title = row->cell()->titleLabel();
    ui::Label* value = row->cell()->subTitleLabel();
    EXPECT_EQ(title->text(), QStringLiteral("申请人"));
    EXPECT_EQ(title->textColor(), QColor(Qt::blue));
    EXPECT_EQ(value->textColor(), QColor(Qt::black));

    // With both optionals empty, a refresh keeps the old title text but blanks the subtitle.
    row->title.reset();
    row->subTitle.reset();
    row->update();
    EXPECT_EQ(title->text(), QStringLiteral("申请人")) << "a title of none leaves the text";
    EXPECT_EQ(value->text(), QString()) << "a subtitle of none empties the label";

    // Disabling twice must still leave grey, and enabling must restore blue and black. So the
    // row's own colours survive a repeated disable.
    row->setEnabled(false);
    row->setEnabled(false);
    EXPECT_EQ(title->textColor(), QColor(Qt::lightGray));
    EXPECT_EQ(value->textColor(), QColor(Qt::lightGray));
    row->setEnabled(true);
    EXPECT_EQ(title->textColor(), QColor(Qt::blue));
    EXPECT_EQ(value->textColor(), QColor(Qt::black));

    row->titleColor = QColor(Qt::red); // applied once at the next refresh, then forgotten
    row->update();
    EXPECT_EQ(title->textColor(), QColor(Qt::red));
    // The optional is reset once applied, so later refreshes go back to the row's usual title
    // colour.
    EXPECT_FALSE(row->titleColor);
}

// The same tap-then-disable check runs over all five label row kinds in one section. r is both the
// list index and the row's index path row.
TEST(LabelRows, TapRunsHandlerAndFlashesUnlessDisabled)
{
    FormFixture f;
    auto label = std::make_shared<LabelRow>();
    auto heading = std::make_shared<LabelTitleRow>();
    auto per = std::make_shared<LabelPerRow>();
    auto button = std::make_shared<LabelButtonRow>();
    auto more = std::make_shared<LabelButtonMoreRow>();
    std::vector<RowMakerPtr> rows{label, heading, per, button, more};
    f.form->append(std::make_shared<SectionMaker>(rows));
    f.show();
    for (int r = 0; r < int(rows.size()); ++r) {
        SCOPED_TRACE(r);
        int handled = 0;
        rows[size_t(r)]->onSelected = [&](RowMaker&) { ++handled; };
        f.tapRow({0, r}, 20); // on the title, clear of any button
        EXPECT_EQ(handled, 1);
        EXPECT_FALSE(rows[size_t(r)]->cellInstance()->isSelected()) << "the row deselects itself";
        rows[size_t(r)]->setEnabled(false);
        // The form's selection is set to row 0 whatever r is, and the cell is marked selected by
        // hand, so the direct cellSelected call below meets a selected cell.
        f.form->select(ui::IndexPath{0, 0}, false, FormMaker::ScrollPosition::None);
        rows[size_t(r)]->cellInstance()->setSelected(true);
        rows[size_t(r)]->cellSelected({0, r}); // called directly: no handler, still deselects
        EXPECT_EQ(handled, 1);
    }
}

// No form is needed here: cell() makes the cell on an unshown row. Text written straight to the
// subtitle label survives two refreshes, so LabelPerRow's update does not write its subtitle.
TEST(LabelRows, PerRowKeepsTheScreensSubtitleAndTitleRowCentres)
{
    auto per = std::make_shared<LabelPerRow>();
    per->title = QStringLiteral("代理人");
    per->cell()->subTitleLabel()->setText(QStringLiteral("李四"));
    per->update();
    per->update();
    EXPECT_EQ(per->cell()->subTitleLabel()->text(), QStringLiteral("李四"));

    FormFixture f;
    auto heading = std::make_shared<LabelTitleRow>();
    heading->title = QStringLiteral("某某有限公司加班申请单");
    heading->subTitle = QStringLiteral("never shown");
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{heading}));
    f.show();
    const QRect title = heading->cell()->titleLabel()->geometry();
    const int width = heading->cell()->contentView()->width();
    // A tolerance of 1 pixel absorbs integer halving: the width's half and the label's centre may
    // differ by one.
    EXPECT_LE(std::abs(title.center().x() - width / 2), 1);
}

// The more-button row is 40 high. Its three button closures are set through chained setters and a
// public field before the row is shown.
TEST(LabelButtonRows, ButtonsRunOnlyTheirOwnClosureAndSubtitleRunsUnderTheButton)
{
    FormFixture f;
    auto more = std::make_shared<LabelButtonMoreRow>();
    EXPECT_EQ(more->rowHeight(), 40);
    LabelButtonMoreCell* cell = more->cell();
    cell->rightButton()->sendActions(); // no closures yet
    QStringList taps;
    more->setOnMidnoeButtonClick([&] { taps << QStringLiteral("one"); })
        .setOnMidtwoButtonClick([&] { taps << QStringLiteral("two"); });
    more->onRightButtonClick = [&] { taps << QStringLiteral("right"); };
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{more}));
    f.show();
    // QRect::right() is left + width - 1, so the + 1 gives the label's true right edge, which ends
    // 16 pixels short of the content view's width.
    EXPECT_EQ(cell->subTitleLabel()->geometry().right() + 1, cell->contentView()->width() - 16);
    // The buttons are tapped in a different order from the one their closures were set in. The log
    // matching the tap order shows that each button ran its own closure and no other.
    for (ui::Button* b : {cell->midtwoButton(), cell->rightButton(), cell->midnoeButton()})
        FormFixture::tapAt(b, b->rect().center());
    EXPECT_EQ(taps, (QStringList{QStringLiteral("two"), QStringLiteral("right"), QStringLiteral("one")}));

    // After a disable and re-enable, the subtitle returns to black and the title to blue.
    more->subTitle = QStringLiteral("B-07");
    more->setEnabled(false);
    EXPECT_EQ(cell->subTitleLabel()->textColor(), QColor(Qt::lightGray));
    more->setEnabled(true);
    EXPECT_EQ(cell->subTitleLabel()->textColor(), QColor(Qt::black));
    EXPECT_EQ(cell->titleLabel()->textColor(), QColor(Qt::blue));
}
