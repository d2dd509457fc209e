/*
 * Tests FormMaker's selection, editing navigation and keyboard handling, with rows driven by
 * FormFixture's simulated taps. The tests check the order of events when a tap moves selection
 * away from an editing text field, and that a disabled row becomes current without running
 * handlers. They also check how programmatic select treats the already-selected row and rows that
 * do not exist, and which candidate becomeEditingNext and becomeEditingPrevious pick. The keyboard
 * tests turn off the shared KeyboardNotifications simulation, inject show and hide notifications
 * by hand, and check the table's bottom content inset and offset. Each one turns simulation back
 * on at the end, so later tests see the shared default.
 */
#include "FormFixture.h"

#include "app/formmakers/LabelRow.h"
#include "app/formmakers/TextFieldRow.h"

#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Responder.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace app;

namespace {

// A row with the base behaviour only: its handler runs, and it never deselects itself.
RowMakerPtr plainRow()
{
    // Built straight on RowMaker, so no subclass changes how selection is handled.
    auto row = std::make_shared<RowMaker>([] { return new ui::TableViewCell; });
    return row;
}

} // namespace

TEST(FormSelection, TapWhileAnotherRowIsSelectedRunsInOrder)
{
    FormFixture f;
    auto editing = std::make_shared<TextFieldRow>();
    auto tapped = plainRow();
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{editing, tapped}));
    f.show();

    // Tapping the text field row starts editing and selects it, the state the next tap must undo.
    f.tapRow({0, 0});
    ASSERT_TRUE(editing->cell()->textField()->isEditing());
    ASSERT_TRUE(editing->cell()->isSelected());

    QStringList log;
    // The checks inside the handler prove that, before the tapped row's handler runs, editing has
    // ended, the old row is deselected and selectedIndexPath already points at the tapped row.
    tapped->onSelected = [&](RowMaker&) {
        log << QStringLiteral("handler");
        EXPECT_FALSE(editing->cell()->textField()->isEditing()) << "editing ends first";
        EXPECT_FALSE(editing->cell()->isSelected()) << "the old row is deselected";
        EXPECT_EQ(f.form->selectedIndexPath(), (ui::IndexPath{0, 1}));
    };
    f.form->onCellSelected = [&](const ui::IndexPath& p) {
        log << QStringLiteral("engine %1,%2").arg(p.section).arg(p.row);
    };
    f.tapRow({0, 1});
    // The row's handler runs before the engine's onCellSelected.
    EXPECT_EQ(log, (QStringList{QStringLiteral("handler"), QStringLiteral("engine 0,1")}));
    EXPECT_TRUE(tapped->cellInstance()->isSelected()) << "the engine does not deselect by itself";
}

TEST(FormSelection, DisabledRowBecomesCurrentButRunsNothing)
{
    FormFixture f;
    auto row = plainRow();
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{plainRow(), row}));
    f.show();
    // Disabled after show, so its cell already exists.
    row->setEnabled(false);
    int handled = 0;
    row->onSelected = [&](RowMaker&) { ++handled; };
    f.form->onCellSelected = [&](const ui::IndexPath&) { ++handled; };

    // The tap still makes the row the selected path, but neither the row's onSelected nor the
    // engine's callback runs.
    f.tapRow({0, 1});
    EXPECT_EQ(f.form->selectedIndexPath(), (ui::IndexPath{0, 1}));
    EXPECT_EQ(handled, 0);
}

TEST(FormSelection, ProgrammaticSelectOfTheSelectedRowRemovesItsHighlight)
{
    FormFixture f;
    auto row = plainRow();
    int handled = 0;
    row->onSelected = [&](RowMaker&) { ++handled; };
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    // Selecting by maker and then by path runs the handler both times, so handled is 2. The second
    // select, of the row that is already selected, leaves it without a highlight.
    f.form->select(row.get(), false, FormMaker::ScrollPosition::None);
    f.form->select(ui::IndexPath{0, 0}, false, FormMaker::ScrollPosition::None);
    EXPECT_EQ(handled, 2);
    EXPECT_FALSE(row->cellInstance()->isSelected());
    // Section 3 does not exist, so the call is ignored and the selection stays where it was.
    f.form->select(ui::IndexPath{3, 0}, false, FormMaker::ScrollPosition::None); // no such row
    EXPECT_EQ(f.form->selectedIndexPath(), (ui::IndexPath{0, 0}));
}

TEST(FormSelection, EditingCandidatesStopAtEmptySectionsAndNeverWrap)
{
    struct Case {
        const char* name;
        std::vector<int> sections;              // rows per section
        std::optional<ui::IndexPath> current;
        std::optional<ui::IndexPath> next;
        std::optional<ui::IndexPath> previous;
    };
    // Each case runs in both directions. With no candidate, the can-query is false and the
    // selection stays at current. An empty section stops the search instead of being skipped: in
    // {3, 0, 2}, next from {0, 2} fails even though section 2 has rows.
    const Case cases[] = {
        {"nothing selected asks the first row", {2}, std::nullopt, ui::IndexPath{0, 0}, ui::IndexPath{0, 0}},
        {"inside a section", {3}, ui::IndexPath{0, 1}, ui::IndexPath{0, 2}, ui::IndexPath{0, 0}},
        {"into the next section", {1, 2}, ui::IndexPath{0, 0}, ui::IndexPath{1, 0}, std::nullopt},
        {"empty section ends the search", {3, 0, 2}, ui::IndexPath{0, 2}, std::nullopt, ui::IndexPath{0, 1}},
        {"empty section before", {0, 2}, ui::IndexPath{1, 0}, ui::IndexPath{1, 1}, std::nullopt},
        {"back into the previous section", {2, 1}, ui::IndexPath{1, 0}, std::nullopt, ui::IndexPath{0, 1}},
        {"last row does not wrap", {1, 2}, ui::IndexPath{1, 1}, std::nullopt, ui::IndexPath{1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool forward : {true, false}) {
            FormFixture f;
            for (int rows : c.sections) {
                auto section = std::make_shared<SectionMaker>();
                for (int i = 0; i < rows; ++i)
                    section->append(std::make_shared<TextFieldRow>());
                f.form->append(section);
            }
            f.show();
            if (c.current)
                f.form->select(*c.current, false, FormMaker::ScrollPosition::None);
            const auto expected = forward ? c.next : c.previous;
            EXPECT_EQ(forward ? f.form->canBecomeEditingNext() : f.form->canBecomeEditingPrevious(),
                      expected.has_value());
            if (forward)
                f.form->becomeEditingNext();
            else
                f.form->becomeEditingPrevious();
            // With no candidate, the selection must still equal the starting one.
            EXPECT_EQ(f.form->selectedIndexPath(), expected ? expected : c.current);
            if (expected) {
                // The cast holds because every row built here is a TextFieldRow.
                auto* row = dynamic_cast<TextFieldRow*>(f.form->rowMaker(*expected).get());
                EXPECT_TRUE(row->cell()->textField()->isEditing());
            }
        }
    }
}

TEST(FormSelection, NextRowThatCannotEditIsNotSkipped)
{
    FormFixture f;
    auto disabled = std::make_shared<TextFieldRow>();
    f.form->append(std::make_shared<SectionMaker>(
        std::vector<RowMakerPtr>{std::make_shared<TextFieldRow>(), std::make_shared<LabelRow>(), disabled}));
    f.show();
    f.form->select(ui::IndexPath{0, 0}, false, FormMaker::ScrollPosition::None);
    // The next row after row 0 is a LabelRow, which cannot edit. It is not skipped, so the answer
    // is false even though row 2 is a text field.
    EXPECT_FALSE(f.form->canBecomeEditingNext());
    disabled->setEnabled(false);
    // From row 1 the next row is the disabled text field, which also gives false.
    f.form->select(ui::IndexPath{0, 1}, false, FormMaker::ScrollPosition::None);
    EXPECT_FALSE(f.form->canBecomeEditingNext());
}

TEST(FormSelection, KeyboardInsetIsSavedOnceAndRestored)
{
    FormFixture f;
    // With simulation off, only the injected notifications below move the inset.
    ui::KeyboardNotifications::shared().setSimulationEnabled(false);
    auto field = std::make_shared<TextFieldRow>();
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{field}));
    f.show();
    // Top 3 and bottom 7 let the test see that the saved bottom comes back and the top is never
    // touched.
    f.table->setContentInset(QMarginsF(0, 3, 0, 7));

    // Hiding before any show changes nothing.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillHide, QRect(0, 700, 375, 0), 0);
    EXPECT_EQ(f.table->contentInset().bottom(), 7);

    // No first responder in the table: ignored.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillShow, QRect(0, 500, 375, 200), 0);
    // With nothing editing, no bottom inset is saved.
    EXPECT_FALSE(f.form->oldBottomContentInset());

    f.tapRow({0, 0});
    ASSERT_TRUE(field->cell()->textField()->isEditing());
    // A keyboard from y 500 in the 700-tall window overlaps 200, so the bottom inset becomes 200
    // and the top stays 3.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillShow, QRect(0, 500, 375, 200), 0);
    EXPECT_EQ(f.table->contentInset().bottom(), 200);
    EXPECT_EQ(f.table->contentInset().top(), 3);
    // A second show moves the bottom to 250. The saved value stays the 7 from before the first
    // show, not 200.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillShow, QRect(0, 450, 375, 250), 0);
    EXPECT_EQ(f.table->contentInset().bottom(), 250);
    EXPECT_EQ(f.form->oldBottomContentInset(), 7.0);

    // A keyboard that does not reach the table is no overlap.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillShow, QRect(0, 720, 375, 100), 0);
    // The inset stays at 250 rather than dropping.
    EXPECT_EQ(f.table->contentInset().bottom(), 250);

    // Hiding restores the saved 7 and clears the saved value.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillHide, QRect(0, 700, 375, 0), 0);
    EXPECT_EQ(f.table->contentInset().bottom(), 7);
    EXPECT_FALSE(f.form->oldBottomContentInset());
    ui::KeyboardNotifications::shared().setSimulationEnabled(true);
}

// The keyboard rises over a lower row while its inset is still animating: the row must come
// above the keyboard at once, not stay under it because the scroll saw the old inset.
TEST(FormSelection, AnimatedKeyboardInsetStillScrollsTheEditedRowAboveTheKeyboard)
{
    FormFixture f;
    ui::KeyboardNotifications::shared().setSimulationEnabled(false);
    std::vector<RowMakerPtr> rows;
    std::shared_ptr<TextFieldRow> edited;
    // Row 14 of 16 sits low enough that the rising keyboard covers it.
    for (int i = 0; i < 16; ++i) {
        auto row = std::make_shared<TextFieldRow>();
        if (i == 14)
            edited = row;
        rows.push_back(row);
    }
    f.form->append(std::make_shared<SectionMaker>(rows));
    f.show();
    f.table->setContentOffset({0, 0});

    f.tapRow({0, 14});
    ASSERT_TRUE(edited->cell()->textField()->isEditing());
    // The keyboard's top is worked out from the fixture's 700-tall window.
    const int keyboardTop = 700 - ui::KeyboardNotifications::keyboardHeight;
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillShow,
                                      QRect(0, keyboardTop, 375, ui::KeyboardNotifications::keyboardHeight),
                                      ui::KeyboardNotifications::animationDuration);
    EXPECT_EQ(f.table->contentInset().bottom(), ui::KeyboardNotifications::keyboardHeight);
    const QRectF row = f.table->rectForRow({0, 14});
    // The row's bottom in view coordinates, its rect bottom less the offset, must be at or above
    // the keyboard top, even with a nonzero animation duration.
    EXPECT_LE(row.bottom() - f.table->contentOffset().y(), keyboardTop)
        << "row bottom " << row.bottom() << ", offset " << f.table->contentOffset().y();
    ui::KeyboardNotifications::shared().setSimulationEnabled(true);
}

// A form the keyboard lifted comes back to where it was when editing ends, instead of staying
// scrolled as far as the lift left room for.
TEST(FormSelection, AFormLiftedOverTheKeyboardComesBackWhenEditingEnds)
{
    FormFixture f;
    ui::KeyboardNotifications::shared().setSimulationEnabled(false);
    std::vector<RowMakerPtr> rows;
    std::shared_ptr<TextFieldRow> edited;
    // 18 rows, so the form has room to scroll when row 14 is lifted.
    for (int i = 0; i < 18; ++i) {
        auto row = std::make_shared<TextFieldRow>();
        if (i == 14)
            edited = row;
        rows.push_back(row);
    }
    f.form->append(std::make_shared<SectionMaker>(rows));
    f.show();
    f.table->setContentOffset({0, 0});
    const QPointF before = f.table->contentOffset();

    f.tapRow({0, 14});
    ASSERT_TRUE(edited->cell()->textField()->isEditing());
    const int keyboardTop = 700 - ui::KeyboardNotifications::keyboardHeight;
    const QRect keyboard(0, keyboardTop, 375, ui::KeyboardNotifications::keyboardHeight);
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillShow, keyboard, 0);
    // The lift must scroll more than 50 points, so the restore is tested against a real move.
    ASSERT_GT(f.table->contentOffset().y(), before.y() + 50);

    // The hide frame is the keyboard shifted down by its own height, below the window.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillHide, keyboard.translated(0, keyboard.height()), 0);
    // The offset must return exactly to where it was before editing.
    EXPECT_EQ(f.table->contentOffset(), before);
    ui::KeyboardNotifications::shared().setSimulationEnabled(true);
}
