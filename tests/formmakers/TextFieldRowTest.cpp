/*
 * Tests the text-field form row and its button variant, each placed in a live form through
 * FormFixture and driven by taps, pastes, composing input, typing, and the return and tab keys.
 * Most tests build a TextFieldForm. Its constructor appends a section of two text rows and shows
 * the table, and only then attaches closures that write limit alerts and text changes into one
 * shared log. The assertions can then check the field, the row's stored text and the exact order
 * of callbacks. Because the closures are set after show(), nothing from setup reaches the log.
 */
#include "FormFixture.h"
#include "support/InputProbes.h"

#include "app/formmakers/LabelRow.h"
#include "app/formmakers/TextFieldButtonRow.h"
#include "app/formmakers/TextViewRow.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace app;

namespace {

// Both rows are member initializers, so they exist before the constructor body builds the section
// from them; next gives the row under test a following editable row.
struct TextFieldForm : FormFixture {
    TextFieldForm()
    {
        form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row, next}));
        show();
        // Alert lines carry the number passed to onLimitAlert, which the tests below expect to
        // equal textLimit, so a cut to 5 logs "alert 5".
        row->onLimitAlert = [this](std::int64_t n) { log << QStringLiteral("alert %1").arg(n); };
        row->onTextChanged = [this](const QString& t) { log << QStringLiteral("changed ") + t; };
    }
    // Goes through cell(), so it is the field of whatever cell the row has at that moment.
    ui::TextField* field() { return row->cell()->textField(); }
    // Editing starts the way a user starts it, by tapping the first row of the first section, not
    // by focusing the field directly.
    void edit() { tapRow({0, 0}); }

    std::shared_ptr<TextFieldRow> row = std::make_shared<TextFieldRow>();
    std::shared_ptr<TextFieldRow> next = std::make_shared<TextFieldRow>();
    QStringList log;
};

} // namespace

// A row that is not in any form. A textLimit of 0 means no limit, as the "no limit" case further
// down shows, and text starts unset.
TEST(TextFieldRow, NewRowDefaults)
{
    TextFieldRow row;
    EXPECT_EQ(row.rowHeight(), 40);
    EXPECT_TRUE(row.returnToNextRow);
    EXPECT_EQ(row.textLimit, 0);
    EXPECT_FALSE(row.text);
    EXPECT_EQ(row.textDisabledColor, QColor(Qt::lightGray));
    EXPECT_TRUE(row.canBecomeEditing());
}

// The field takes touches only while editing: interaction is off before the tap, a second tap
// leaves editing as it is, and ending editing through the form turns interaction off again.
TEST(TextFieldRow, TapHandsTheFieldTheKeyboardAndEndOfEditingTakesItsTouchesAway)
{
    TextFieldForm f;
    EXPECT_FALSE(f.field()->isUserInteractionEnabled());
    f.edit();
    EXPECT_TRUE(f.field()->isEditing());
    f.tapRow({0, 0}); // already editing: nothing changes
    EXPECT_TRUE(f.field()->isEditing());
    f.form->endEditing();
    EXPECT_FALSE(f.field()->isEditing());
    EXPECT_FALSE(f.field()->isUserInteractionEnabled());
}

// The limit counts what a reader sees as one character: a flag made of two code points counts
// once, and so does an e with its combining accent. When text is cut, the alert is logged before
// the change and the change reports the kept text; text exactly at the limit raises no alert.
TEST(TextFieldRow, LimitCountsUserPerceivedCharacters)
{
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3");   // two code points
    const QString accented = QStringLiteral("e\u0301");                          // e + combining acute
    struct Case {
        const char* name;
        std::int64_t limit;
        QString typed;
        QString kept;
        bool alerted;
    };
    // Worked case: with limit 5, pasting "abcdefgh" keeps "abcde" and logs "alert 5" then "changed
    // abcde".
    const Case cases[] = {
        {"eight letters, limit five", 5, QStringLiteral("abcdefgh"), QStringLiteral("abcde"), true},
        {"exactly the limit", 5, QStringLiteral("abcde"), QStringLiteral("abcde"), false},
        {"no limit", 0, QStringLiteral("abcdefgh"), QStringLiteral("abcdefgh"), false},
        {"flags count one each", 2, flag + flag + flag, flag + flag, true},
        {"combining marks stay with their letter", 2, accented + accented + QStringLiteral("x"), accented + accented, true},
        {"Chinese characters", 3, QStringLiteral("请假申请单"), QStringLiteral("请假申"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case, so the field, row text and log start empty every time.
        TextFieldForm f;
        f.row->textLimit = c.limit;
        f.edit();
        // The expected log has one change line, so the whole pasted string is handled as a single
        // edit and cut once.
        probe::paste(f.field(), c.typed);
        EXPECT_EQ(f.field()->text(), c.kept);
        // The cut must reach the row's stored text too, not only what the field shows.
        EXPECT_EQ(f.row->text, c.kept);
        QStringList expected;
        if (c.alerted)
            expected << QStringLiteral("alert %1").arg(c.limit);
        expected << QStringLiteral("changed ") + c.kept;
        EXPECT_EQ(f.log, expected);
    }
}

// While an input method holds uncommitted text, the limit is not applied: "qingjia", seven letters
// against a limit of 2, is stored whole and reported. Only the commit cuts, turning three
// committed characters into two and logging the alert before the change.
TEST(TextFieldRow, NothingIsCutWhileTheInputMethodComposes)
{
    TextFieldForm f;
    f.row->textLimit = 2;
    f.edit();
    probe::setPreedit(f.field(), QStringLiteral("qingjia"));
    EXPECT_EQ(f.row->text, QStringLiteral("qingjia")) << "the uncut text is stored while composing";
    EXPECT_TRUE(f.log.contains(QStringLiteral("changed qingjia")));
    // Drops the entries from composing, so the final check sees only what the commit caused.
    f.log.clear();
    probe::commit(f.field(), QStringLiteral("请假单"));
    EXPECT_EQ(f.field()->text(), QStringLiteral("请假"));
    EXPECT_EQ(f.row->text, QStringLiteral("请假"));
    EXPECT_EQ(f.log, (QStringList{QStringLiteral("alert 2"), QStringLiteral("changed 请假")}));
}

// Disabling greys the title and field with textDisabledColor, and re-enabling restores whatever
// colours were set before.
TEST(TextFieldRow, DisabledRowIgnoresChangesAndGreysWithColourMemory)
{
    TextFieldForm f;
    f.row->title = QStringLiteral("数量");
    f.row->text = QStringLiteral("3");
    f.row->update();
    ui::Label* title = f.row->cell()->titleLabel();
    title->setTextColor(Qt::red);
    f.field()->setTextColor(Qt::darkGreen);

    f.row->setEnabled(false);
    // A second disable must not overwrite the remembered colours with grey; the later restore to
    // red and dark green proves it did not.
    f.row->setEnabled(false);
    EXPECT_EQ(title->textColor(), QColor(Qt::lightGray));
    EXPECT_EQ(f.field()->textColor(), QColor(Qt::lightGray));
    EXPECT_FALSE(f.row->canBecomeEditing());
    // Typing into a disabled row changes neither the stored text nor the log.
    probe::type(f.field(), QStringLiteral("9"));
    EXPECT_EQ(f.row->text, QStringLiteral("3"));
    EXPECT_TRUE(f.log.isEmpty());

    f.row->setEnabled(true);
    EXPECT_EQ(title->textColor(), QColor(Qt::red));
    EXPECT_EQ(f.field()->textColor(), QColor(Qt::darkGreen));
}

// Return hands editing to the next row only when returnToNextRow is on and that row exists, is a
// text row and is enabled; otherwise editing ends. A set onReturn takes precedence: it receives
// the typed text and editing stays on this row, as it also does when returnToNextRow is off.
TEST(TextFieldRow, ReturnKeyMovesOnEndsEditingOrRunsOnReturn)
{
    // Which kind of row, if any, follows the row under test.
    enum Next { EditableRow, LabelNext, DisabledRow, NoRow };
    struct Case {
        const char* name;
        Next next;
        bool returnToNextRow;
        bool onReturn;
        bool nextEditing;
        bool stillEditing;
    };
    const Case cases[] = {
        {"moves to an editable row", EditableRow, true, false, true, false},
        {"label row next: editing ends", LabelNext, true, false, false, false},
        {"disabled row next: editing ends", DisabledRow, true, false, false, false},
        {"last row: editing ends", NoRow, true, false, false, false},
        {"onReturn wins", EditableRow, true, true, false, true},
        {"returnToNextRow off: stays", EditableRow, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds its own form instead of TextFieldForm, because the following row differs from
        // case to case.
        FormFixture f;
        auto row = std::make_shared<TextFieldRow>();
        auto next = std::make_shared<TextFieldRow>();
        std::vector<RowMakerPtr> rows{row};
        if (c.next == EditableRow || c.next == DisabledRow)
            rows.push_back(next);
        if (c.next == LabelNext)
            rows.push_back(std::make_shared<LabelRow>());
        f.form->append(std::make_shared<SectionMaker>(rows));
        f.show();
        if (c.next == DisabledRow)
            next->setEnabled(false);
        row->returnToNextRow = c.returnToNextRow;
        QString returned;
        if (c.onReturn)
            row->onReturn = [&](const QString& t) { returned = t; };
        f.tapRow({0, 0});
        probe::type(row->cell()->textField(), QStringLiteral("ab"));
        probe::pressReturn(row->cell()->textField());
        EXPECT_EQ(returned, c.onReturn ? QStringLiteral("ab") : QString());
        // For the label and last-row cases next was never added, so hasCell() is false and the
        // expression reads false without touching a cell.
        EXPECT_EQ(next->hasCell() && next->cell()->textField()->isEditing(), c.nextEditing);
        EXPECT_EQ(row->cell()->textField()->isEditing(), c.stillEditing);
    }
}

// titleEditingColor shows on the title only while editing. An update() during editing leaves the
// row not editing and the title back in its own colour, which stays after endEditing.
TEST(TextFieldRow, TitleEditingColourAndRefreshDuringEditing)
{
    TextFieldForm f;
    f.row->title = QStringLiteral("批号");
    f.row->titleEditingColor = QColor(Qt::red);
    f.row->update();
    ui::Label* title = f.row->cell()->titleLabel();
    // The title's colour before editing, kept to compare against after update() and after
    // endEditing().
    const QColor own = title->textColor();
    f.edit();
    EXPECT_EQ(title->textColor(), QColor(Qt::red));
    f.row->update(); // the table asks again while editing
    EXPECT_EQ(title->textColor(), own);
    EXPECT_FALSE(f.row->isEditing());
    f.form->endEditing();
    EXPECT_EQ(title->textColor(), own);
}

// With no title the field starts 16 from the content view's left edge; with a title it starts
// right after the title label. In both cases it ends 16 from the right edge.
TEST(TextFieldRow, FieldTakesTheWholeWidthWithoutATitle)
{
    for (const std::optional<QString>& title : {std::optional<QString>(), std::optional<QString>(QString()),
                                                std::optional<QString>(QStringLiteral("数量"))}) {
        TextFieldForm f;
        f.row->title = title;
        f.row->update();
        const QRect field = f.field()->geometry();
        // An unset title and an empty one both count as no title.
        if (title && !title->isEmpty())
            EXPECT_EQ(field.left(), f.row->cell()->titleLabel()->geometry().right() + 1);
        else
            EXPECT_EQ(field.left(), 16);
        // QRect::right() is left + width - 1, so the + 1 gives the edge just past the field.
        EXPECT_EQ(field.right() + 1, f.row->cell()->contentView()->width() - 16);
    }
}

// Each button runs its closure when its actions are sent, and disabling the row disables both
// buttons; the row is 40 high like the plain text row.
TEST(TextFieldButtonRow, ButtonsRunTheirClosuresAndFollowEnabled)
{
    FormFixture f;
    auto row = std::make_shared<TextFieldButtonRow>();
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row}));
    f.show();
    EXPECT_EQ(row->rowHeight(), 40);
    ui::Button* left = row->cell()->leftButton();
    ui::Button* right = row->cell()->rightButton();
    left->sendActions(); // no closure: nothing happens
    QStringList taps;
    row->onLeftButtonClick = [&] { taps << QStringLiteral("left"); };
    row->onRightButtonClick = [&] { taps << QStringLiteral("right"); };
    left->sendActions();
    right->sendActions();
    EXPECT_EQ(taps, (QStringList{QStringLiteral("left"), QStringLiteral("right")}));
    row->setEnabled(false);
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(right->isEnabled());
}

// Forty label rows push the text row off screen. Once it is scrolled back, the table shows the
// row's own cell again, and the field shows the typed text, which the row also kept.
TEST(TextFieldRow, TypedTextSurvivesScrollingOutAndBack)
{
    FormFixture f;
    auto row = std::make_shared<TextFieldRow>();
    auto section = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{row});
    for (int i = 0; i < 40; ++i)
        section->append(std::make_shared<LabelRow>());
    f.form->append(section);
    f.show();
    f.tapRow({0, 0});
    probe::type(row->cell()->textField(), QStringLiteral("42"));
    f.form->endEditing();
    f.table->scrollToRow({0, 40}, ui::TableView::ScrollPosition::Bottom, false);
    f.table->layoutIfNeeded();
    // While off screen, the row has no cell in the table.
    EXPECT_EQ(f.table->cellForRow({0, 0}), nullptr);
    f.table->scrollToRow({0, 0}, ui::TableView::ScrollPosition::Top, false);
    f.table->layoutIfNeeded();
    EXPECT_EQ(f.table->cellForRow({0, 0}), row->cellInstance());
    EXPECT_EQ(row->cell()->textField()->text(), QStringLiteral("42"));
    EXPECT_EQ(row->text, QStringLiteral("42"));
}

// Tab and Shift+Tab on a form: the nearest row either way that edits text takes the keyboard,
// across sections, passing over rows without a text input; nothing wraps.
TEST(TextFieldRow, TabMovesBetweenTheFormsTextRows)
{
    FormFixture f;
    auto first = std::make_shared<TextFieldRow>();
    auto label = std::make_shared<LabelRow>();
    auto second = std::make_shared<TextFieldRow>();
    auto reason = std::make_shared<TextViewRow>();
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{first, label, second}));
    f.form->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{reason}));
    f.show();
    // The window is activated before keys are sent, since first-responder state follows focus; the
    // result of the wait is not checked.
    f.window.activateWindow();
    (void)QTest::qWaitForWindowActive(&f.window);

    f.tapRow({0, 0});
    // An assertion, because every later step depends on the first row holding the keyboard.
    ASSERT_TRUE(first->cell()->textField()->isFirstResponder());
    QTest::keyClick(first->cell()->textField(), Qt::Key_Tab);
    EXPECT_TRUE(second->cell()->textField()->isFirstResponder());
    QTest::keyClick(second->cell()->textField(), Qt::Key_Tab);
    EXPECT_TRUE(reason->cell()->textView()->isFirstResponder());
    QTest::keyClick(reason->cell()->textView(), Qt::Key_Tab);   // the last: stays
    EXPECT_TRUE(reason->cell()->textView()->isFirstResponder());
    QTest::keyClick(reason->cell()->textView(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(second->cell()->textField()->isFirstResponder());
    QTest::keyClick(second->cell()->textField(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(first->cell()->textField()->isFirstResponder());
    // The row left behind takes no touches again, as after any end of editing.
    EXPECT_FALSE(second->cell()->textField()->isUserInteractionEnabled());
}
