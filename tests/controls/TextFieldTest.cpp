/*
 * Tests the text field's edit veto, its editing callbacks and its first-responder rules. The
 * fixture records every shouldChangeCharacters call as an Edit, answers it with `allow`, and
 * records the text after each editingChanged. Tests drive input through the probe helpers and
 * compare the recorded calls with the text left behind; ranges are {location, length} in UTF-16
 * units. TearDown resigns the first responder, which also commits any composition left open. A
 * last test walks Tab and Shift+Tab across the fields and a text view on one screen.
 */
#include "platform/ui/TextField.h"
#include "support/InputProbes.h"

#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// One recorded veto call: the UTF-16 range that would be replaced and the text that would replace
// it.
struct Edit {
    ui::TextRange range;
    QString replacement;
};

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(375, 812);
        field = new ui::TextField(&window);
        field->setGeometry(0, 100, 375, 40);
        window.show();
        // The call is recorded before it is answered, so a refused edit still shows up in `edits`.
        field->shouldChangeCharacters = [this](ui::TextField*, ui::TextRange range, const QString& s) {
            edits.push_back({range, s});
            return allow;
        };
        field->editingChanged = [this](ui::TextField* f) { changes.push_back(f->text()); };
    }
    void TearDown() override { field->resignFirstResponder(); }

    QWidget window;
    ui::TextField* field = nullptr;
    // The veto's answer is read at each call, so a test can flip it between setup and the act.
    bool allow = true;
    std::vector<Edit> edits;
    std::vector<QString> changes;
};

// Each user edit asks the veto with its UTF-16 range; refused, the text stays as it was.
TEST_F(TextFieldTest, EveryUserEditPassesTheVeto)
{
    struct Case {
        const char* name;
        QString start;
        std::optional<ui::TextRange> selection;          // else the cursor is at the end
        std::function<void(QWidget*)> act;
        ui::TextRange range;
        QString replacement;
        QString after;
    };
    // The flag is two regional indicators, each a surrogate pair: four UTF-16 units that form one
    // character, hence range {1, 4} after the leading "a" in the backspace case.
    const QString flag = QStringLiteral("\U0001F1E8\U0001F1F3");
    const std::vector<Case> cases = {
        {"typing", "ab", {}, [](QWidget* w) { probe::type(w, "c"); }, {2, 0}, "c", "abc"},
        {"typing over a selection", "abcd", ui::TextRange{1, 2}, [](QWidget* w) { probe::type(w, "x"); },
         {1, 2}, "x", "axd"},
        {"paste", "ab", ui::TextRange{0, 1}, [](QWidget* w) { probe::paste(w, "xyz"); }, {0, 1}, "xyz", "xyzb"},
        {"backspace takes a whole flag", "a" + flag, {}, [](QWidget* w) { probe::pressBackspace(w); },
         {1, 4}, "", "a"},
        {"input-method commit", "ab", {}, [](QWidget* w) { probe::commit(w, "你好"); }, {2, 0}, "你好", "ab你好"},
    };
    // Every case runs twice. When allowed, the text becomes `after`; when refused, it stays
    // `start` and editingChanged never fires. In both runs the veto is asked exactly once.
    for (const bool allowed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (allowed ? " allowed" : " refused"));
            // The text, focus and optional selection are reset first; the recorded calls are
            // cleared afterwards, so only calls made by the act are counted.
            field->setText(c.start);
            field->becomeFirstResponder();
            if (c.selection)
                field->setSelection(c.selection->location, c.selection->length);
            allow = allowed;
            edits.clear();
            changes.clear();

            c.act(field);

            // ASSERT rather than EXPECT, because edits[0] is read on the following lines.
            ASSERT_EQ(edits.size(), 1u);
            EXPECT_EQ(edits[0].range, c.range);
            EXPECT_EQ(edits[0].replacement, c.replacement);
            EXPECT_EQ(field->text(), allowed ? c.after : c.start);
            EXPECT_EQ(changes.size(), allowed ? 1u : 0u);
        }
    }
}

TEST_F(TextFieldTest, SetTextBypassesTheVetoAndReportsNoChange)
{
    allow = false;
    field->becomeFirstResponder();
    field->setText("from code");
    EXPECT_EQ(field->text(), "from code");
    EXPECT_TRUE(edits.empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(TextFieldTest, TextIncludesPreeditUntilCommitted)
{
    // Typing "ab" makes two veto calls, which is why `edits` still holds exactly two while the
    // composition runs.
    probe::type(field, "ab");
    changes.clear();
    // With the cursor between "a" and "b", the preedit lands at UTF-16 position 1, giving the text
    // "anib" and the marked range {1, 2}.
    field->setCursorPosition(1);

    probe::setPreedit(field, "ni");
    EXPECT_EQ(field->text(), "anib");
    EXPECT_TRUE(field->hasMarkedText());
    EXPECT_EQ(field->markedText(), "ni");
    EXPECT_EQ(field->markedRange(), (ui::TextRange{1, 2}));
    EXPECT_EQ(changes, std::vector<QString>{"anib"});
    EXPECT_EQ(edits.size(), 2u);   // composing asks nothing

    probe::commit(field, "你");
    EXPECT_EQ(field->text(), "a你b");
    EXPECT_FALSE(field->hasMarkedText());
    // When there is no composition, the marked range reads {-1, 0}.
    EXPECT_EQ(field->markedRange(), (ui::TextRange{-1, 0}));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "a你b");
}

TEST_F(TextFieldTest, RefusedCommitDropsTheComposition)
{
    // A refused commit empties the field and also drops the preedit; "zhong" does not stay behind
    // as marked text.
    probe::setPreedit(field, "zhong");
    allow = false;
    probe::commit(field, "中");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->hasMarkedText());
}

TEST_F(TextFieldTest, ResigningCommitsPendingComposition)
{
    // Resigning while a preedit is pending commits it through the veto, so the last recorded
    // replacement is the preedit itself.
    probe::setPreedit(field, "abc");
    field->resignFirstResponder();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_FALSE(field->hasMarkedText());
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back().replacement, "abc");
}

TEST_F(TextFieldTest, ChineseAndAsciiTyping)
{
    // Chinese, ASCII spaces and an emoji outside the BMP all arrive unchanged.
    probe::type(field, "中文 ok 😀");
    EXPECT_EQ(field->text(), "中文 ok 😀");
}

TEST_F(TextFieldTest, ReturnGoesToShouldReturnNotIntoTheText)
{
    int returns = 0;
    // Return goes to shouldReturn only: it enters no text and never reaches the veto, so the
    // single "a" edit is the only call recorded.
    field->shouldReturn = [&](ui::TextField*) { ++returns; return true; };
    probe::type(field, "a");
    probe::pressReturn(field);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(edits.size(), 1u);
}

TEST_F(TextFieldTest, RefusedBeginMeansNoEditingAndNoEvents)
{
    int begins = 0;
    // Because shouldBeginEditing refuses, becomeFirstResponder fails, and the clicks, key presses
    // and commit that follow must change nothing and fire no callback.
    field->shouldBeginEditing = [](ui::TextField*) { return false; };
    field->didBeginEditing = [&](ui::TextField*) { ++begins; };

    EXPECT_FALSE(field->becomeFirstResponder());
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QTest::keyClicks(field, "abc");
    probe::commit(field, "中");

    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(edits.empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(TextFieldTest, BeginAndEndEventsFollowTheFirstResponder)
{
    std::vector<QString> events;
    field->didBeginEditing = [&](ui::TextField*) { events.push_back("begin"); };
    field->didEndEditing = [&](ui::TextField*) { events.push_back("end"); };
    auto* other = new ui::TextField(&window);

    // A second becomeFirstResponder on the field adds no second "begin". Moving focus to `other`
    // ends the field's editing, and `other` has no callbacks of its own, so the list is exactly
    // begin, end.
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(other->isFirstResponder());
    EXPECT_EQ(events, (std::vector<QString>{"begin", "end"}));
}

TEST_F(TextFieldTest, PadsAcceptOnlyTheirKeys)
{
    struct Case {
        ui::KeyboardKind kind;
        QString typed;
        QString expected;
    };
    // NumberPad keeps ASCII digits only, dropping the letter, the point and the fullwidth "４".
    // DecimalPad keeps the first point and refuses a second, and a leading point is accepted.
    // Default passes everything.
    for (const Case& c : {Case{ui::KeyboardKind::NumberPad, "12a3.4", "1234"},
                          Case{ui::KeyboardKind::DecimalPad, "1.2.3x", "1.23"},
                          Case{ui::KeyboardKind::DecimalPad, ".5", ".5"},
                          Case{ui::KeyboardKind::NumberPad, "４2", "2"},
                          Case{ui::KeyboardKind::Default, "a.1", "a.1"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        field->setText({});
        field->setKeyboardKind(c.kind);
        edits.clear();
        probe::type(field, c.typed);
        EXPECT_EQ(field->text(), c.expected);
        // Refused keys never reach the veto, so there is one veto call for each character kept.
        EXPECT_EQ(edits.size(), static_cast<size_t>(c.expected.size()));   // refused keys ask nothing
    }
    field->setText({});
    field->setKeyboardKind(ui::KeyboardKind::NumberPad);
    // On a number pad, a paste containing a non-digit is refused whole: "x9" leaves the field
    // empty rather than keeping "9".
    probe::paste(field, "x9");
    EXPECT_EQ(field->text(), "");
}

} // namespace

#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace {

// Tab and Shift+Tab walk the screen's inputs in the order they are shown (not the order they
// were made), skip hidden and disabled ones, and stop at either end.
TEST(TabBetweenInputs, TabAndShiftTabFollowTheInputsAsShown)
{
    QWidget window;
    window.resize(375, 812);
    ui::ViewController screen;
    screen.view()->setParent(&window);
    screen.view()->setGeometry(window.rect());
    // Inputs are created out of screen order (the one at y 300 before the one at y 100), so the
    // Tab walk must follow position, not creation.
    auto field = [&](int y) {
        auto* f = new ui::TextField(screen.view());
        f->setGeometry(16, y, 300, 40);
        return f;
    };
    ui::TextField* third = field(300);
    ui::TextField* first = field(100);
    auto* second = new ui::TextView(screen.view());
    second->setGeometry(16, 200, 300, 60);
    // The hidden field (y 250) and the disabled one (y 280) sit between the text view (y 200) and
    // `third` (y 300), so Tab from the view must pass over both.
    ui::TextField* hidden = field(250);
    hidden->hide();
    ui::TextField* disabled = field(280);
    disabled->setEnabled(false);
    window.show();

    ASSERT_TRUE(first->becomeFirstResponder());
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->isFirstResponder());
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_TRUE(third->isFirstResponder());
    // In the text view, Tab moves the focus instead of typing a tab character.
    EXPECT_TRUE(second->text().isEmpty()) << "no tab character typed";
    QTest::keyClick(third, Qt::Key_Tab);
    EXPECT_TRUE(third->isFirstResponder()) << "the last input keeps the focus";
    QTest::keyClick(third, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(second->isFirstResponder());
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(first->isFirstResponder());
    first->resignFirstResponder();
}

} // namespace
