/*
 * Tests how FormMaker edits its sections and rows and keeps the table view in step. Each test
 * builds a FormFixture, fills the engine through sectionOf and shows it. It then edits either
 * through plain calls, which change the model and are followed by reload, or through the Update
 * calls, which also update the table. After a change, expectTableMatches compares the table's
 * section and row counts with the engine's. The cases cover insert indexes, anchors the form does
 * not hold, removal by identity, an engine whose table was deleted, heights asked from row makers,
 * and hidden rows.
 */
#include "FormFixture.h"

#include "app/formmakers/LabelRow.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// Each call makes new LabelRow objects, so sections built by separate calls never share rows.
SectionMakerPtr sectionOf(int rows)
{
    std::vector<RowMakerPtr> list;
    for (int i = 0; i < rows; ++i)
        list.push_back(std::make_shared<LabelRow>());
    return std::make_shared<SectionMaker>(list);
}

// The table shows exactly what the model holds.
void expectTableMatches(FormFixture& f)
{
    // Lays out pending changes before the table's counts are read.
    f.table->layoutIfNeeded();
    // ASSERT so that a section-count mismatch stops the test before the loop asks for rows of
    // sections the table may not have.
    ASSERT_EQ(f.table->numberOfSections(), f.form->numberOfSections());
    for (int s = 0; s < f.form->numberOfSections(); ++s)
        EXPECT_EQ(f.table->numberOfRows(s), (*f.form)[s]->numberOfRows()) << "section " << s;
}

} // namespace

TEST(FormMakerEdit, NewEngineIsEmpty)
{
    FormFixture f;
    EXPECT_EQ(f.form->numberOfSections(), 0);
    EXPECT_EQ(f.form->numberOfRows(), 0);
    EXPECT_EQ(f.form->firstSectionMaker(), nullptr);
    EXPECT_EQ(f.form->lastRowMaker(), nullptr);
    EXPECT_TRUE(f.form->rowMakers().empty());
    EXPECT_EQ(f.form->rowMaker({3, 1}), nullptr);
}

TEST(FormMakerEdit, SectionInsertsPlaceOrAppend)
{
    struct Case {
        const char* name;
        int existing;
        int toSection;
        int expectedIndex;
    };
    // An index past the end becomes an append: with 2 existing sections, index 9 puts the first
    // new section at 2 and the second at 3.
    const Case cases[] = {
        {"empty engine appends whatever the index", 0, 4, 0},
        {"index equal to count appends", 2, 2, 2},
        {"index inside", 3, 1, 1},
        {"past the end", 2, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain insert followed by reload and the animated insertUpdate must give the same
        // positions.
        for (bool animated : {false, true}) {
            FormFixture f;
            for (int i = 0; i < c.existing; ++i)
                f.form->append(sectionOf(1));
            f.show();
            auto added = sectionOf(2);
            auto added2 = sectionOf(1);
            if (animated)
                f.form->insertUpdate({added, added2}, c.toSection);
            else
                f.form->insert({added, added2}, c.toSection).reload();
            // The two new sections stay next to each other, in the order given.
            EXPECT_EQ(f.form->indexOf(added.get()), c.expectedIndex);
            EXPECT_EQ(f.form->indexOf(added2.get()), c.expectedIndex + 1);
            expectTableMatches(f);
        }
    }
}

TEST(FormMakerEdit, AnimatedAnchorFormsIgnoreMissingAnchorsWhilePlainFormsAppend)
{
    FormFixture f;
    auto first = sectionOf(1);
    auto last = sectionOf(2);
    f.form->append({first, last});
    f.show();
    auto stranger = sectionOf(1);
    auto strangerRow = std::make_shared<LabelRow>();

    // None of these anchors is in the form. Each animated call, and the plain row insert above a
    // missing row, leaves the counts as they were: 2 sections and 1 + 2 = 3 rows.
    f.form->insertUpdateAbove({sectionOf(1)}, stranger.get());
    f.form->insertUpdateBelow({sectionOf(1)}, stranger.get());
    f.form->insertUpdateAbove(std::vector<RowMakerPtr>{std::make_shared<LabelRow>()}, strangerRow.get());
    f.form->insertAbove(std::vector<RowMakerPtr>{std::make_shared<LabelRow>()}, strangerRow.get());
    EXPECT_EQ(f.form->numberOfSections(), 2);
    EXPECT_EQ(f.form->numberOfRows(), 3);

    auto top = sectionOf(1);
    auto bottom = sectionOf(1);
    // The calls chain on the engine. top lands at 0 above first, which shifts the rest by one, so
    // bottom below last ends at 3: top, first, last, bottom.
    f.form->insertUpdateAbove({top}, first.get()).insertUpdateBelow({bottom}, last.get());
    EXPECT_EQ(f.form->indexOf(top.get()), 0);
    EXPECT_EQ(f.form->indexOf(bottom.get()), 3);
    expectTableMatches(f);

    // The plain section form with a missing anchor appends instead, giving 4 + 1 = 5 sections.
    f.form->insertAbove({sectionOf(1)}, stranger.get());
    EXPECT_EQ(f.form->numberOfSections(), 5);
}

TEST(FormMakerEdit, RowInsertsAndRemovalsKeepTheTableInStep)
{
    FormFixture f;
    auto s0 = sectionOf(3);
    auto s1 = sectionOf(2);
    f.form->append({s0, s1});
    f.show();

    auto above = std::make_shared<LabelRow>();
    auto below = std::make_shared<LabelRow>();
    auto atEnd = std::make_shared<LabelRow>();
    // above takes row 0 of section 1 and below takes row 3 of section 0. Row 42 is past the end of
    // section 0, so atEnd appends at 4, after below.
    f.form->insertUpdateAbove(std::vector<RowMakerPtr>{above}, (*s1)[0].get());
    f.form->insertUpdateBelow(std::vector<RowMakerPtr>{below}, (*s0)[2].get());
    f.form->insertUpdate(std::vector<RowMakerPtr>{atEnd}, ui::IndexPath{0, 42});
    EXPECT_EQ(f.form->indexPathOf(above.get()), (ui::IndexPath{1, 0}));
    EXPECT_EQ(f.form->indexPathOf(below.get()), (ui::IndexPath{0, 3}));
    EXPECT_EQ(f.form->indexPathOf(atEnd.get()), (ui::IndexPath{0, 4}));
    expectTableMatches(f);

    // Two rows of one section, the second given first: both go.
    const RowMakerPtr r1 = (*s0)[1], r3 = (*s0)[3];
    f.form->removeUpdate(std::vector<RowMakerPtr>{r3, r1});
    EXPECT_FALSE(f.form->indexPathOf(r1.get()));
    EXPECT_FALSE(f.form->indexPathOf(r3.get()));
    // s0 held 3 + below + atEnd = 5 rows, so the two removals leave 3.
    EXPECT_EQ(s0->numberOfRows(), 3);
    expectTableMatches(f);
}

TEST(FormMakerEdit, RemovingSectionsByIdentity)
{
    FormFixture f;
    std::vector<SectionMakerPtr> sections;
    for (int i = 0; i < 5; ++i)
        sections.push_back(sectionOf(1));
    f.form->append(sections);
    f.show();
    // Removal goes by identity, not index: removing 3 and then 1 leaves 0, 2, 4 in their order.
    f.form->removeUpdate({sections[3], sections[1]});
    EXPECT_EQ(f.form->sectionMakers(), (std::vector<SectionMakerPtr>{sections[0], sections[2], sections[4]}));
    expectTableMatches(f);

    f.form->removeAllUpdate();
    EXPECT_EQ(f.form->numberOfSections(), 0);
    expectTableMatches(f);
    f.form->removeAllUpdate(); // nothing left: the table is not touched
    expectTableMatches(f);
}

TEST(FormMakerEdit, WithoutTableTheModelStillChanges)
{
    // Held on the heap so the table can be deleted while the engine lives on.
    auto f = std::make_unique<FormFixture>();
    FormMaker& form = *f->form;
    delete f->table;
    // With the table gone, edits and reloads still change the model to 2 sections, and select
    // leaves no selected path.
    form.append(sectionOf(2)).insertUpdate({sectionOf(1)}, 0).reload().reload(form[0].get());
    EXPECT_EQ(form.numberOfSections(), 2);
    form.select(ui::IndexPath{0, 0}, false, FormMaker::ScrollPosition::None);
    EXPECT_FALSE(form.selectedIndexPath());
}

TEST(FormMakerEdit, HeightsComeFromMakers)
{
    FormFixture f;
    auto section = sectionOf(1);
    // A null header maker gives a header less than a point tall and no footer view.
    section->setHeaderViewMaker(nullptr);
    auto row = (*section)[0];
    int asked = 0;
    // The closure counts its calls. Showing must ask it at least once, and the 55 it returns
    // becomes both the row's height and the table's row rect height.
    row->dynamicRowHeight([&](ui::TableView&, const ui::IndexPath&) {
        ++asked;
        return 55.0;
    });
    f.form->append(section);
    f.show();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(row->rowHeight(), 55.0);
    EXPECT_EQ(f.table->rectForRow({0, 0}).height(), row->rowHeight());
    EXPECT_LT(f.table->rectForHeader(0).height(), 1.0);
    EXPECT_EQ(f.table->footerView(0), nullptr);
}

// A hidden row stays in the form at its height: its band is blank and the rows below stay put,
// whether it was hidden before its cell was made or while it was on screen.
TEST(FormMakerEdit, AHiddenRowKeepsItsBandAndTheRowsBelowStayPut)
{
    // f hides a row while it is on screen and g hides one before its cell exists. Both are checked
    // against lastBefore, which is taken from f before hiding.
    FormFixture f;
    auto section = sectionOf(4);
    f.form->append(section);
    f.show();
    const QRectF lastBefore = f.table->rectForRow({0, 3});
    (*section)[1]->setHidden(true); // on screen, with no reload
    QCoreApplication::processEvents();

    FormFixture g;
    auto early = sectionOf(4);
    (*early)[1]->setHidden(true); // before the cell exists
    g.form->append(early);
    g.show();

    for (FormFixture* fixture : {&f, &g}) {
        SectionMaker& rows = *(*fixture->form)[0];
        EXPECT_EQ(fixture->table->numberOfRows(0), 4);
        EXPECT_EQ(fixture->table->rectForRow({0, 1}).height(), rows[1]->rowHeight());
        // g can be compared with f's lastBefore because both use the same 375 by 700 table and
        // four LabelRows.
        EXPECT_EQ(fixture->table->rectForRow({0, 3}), lastBefore);
        EXPECT_TRUE(rows[1]->isHidden());
        EXPECT_FALSE(rows[1]->cellInstance()->isVisible());
        for (int i : {0, 2, 3})
            EXPECT_TRUE(rows[i]->cellInstance()->isVisible()) << i;
    }

    // Shown again, in the same place.
    (*section)[1]->setHidden(false);
    f.show();
    EXPECT_TRUE((*section)[1]->cellInstance()->isVisible());
    EXPECT_EQ(f.table->rectForRow({0, 3}), lastBefore);
}
