/*
 * Tests the multi-line text view's veto, change callback, composition, cursor keeping and
 * self-sizing. The fixture records each shouldChangeText call as a ViewEdit, answers it with
 * `allow`, and records the text after each didChange. Unlike the text field, Return reaches the
 * veto here as a "\n" insertion, and the view can size itself to its content when it does not
 * scroll.
 */
#include "platform/ui/TextView.h"
#include "support/InputProbes.h"

#include <gtest/gtest.h>

namespace {

struct ViewEdit {
    ui::TextRange range;
    QString replacement;
};

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(375, 812);
        view = new ui::TextView(&window);
        view->setGeometry(16, 100, 300, 80);
        window.show();
        view->shouldChangeText = [this](ui::TextView*, ui::TextRange range, const QString& s) {
            edits.push_back({range, s});
            return allow;
        };
        view->didChange = [this](ui::TextView* v) { changes.push_back(v->text()); };
    }
    void TearDown() override { view->resignFirstResponder(); }

    QWidget window;
    ui::TextView* view = nullptr;
    bool allow = true;
    std::vector<ViewEdit> edits;
    std::vector<QString> changes;
};

TEST_F(TextViewTest, ReturnArrivesAsNewlineWithUtf16Range)
{
    // "a😀" is 3 UTF-16 units because the emoji is a surrogate pair, so the newline is proposed at
    // {3, 0}; once it is inserted, "b" goes in at {4, 0}.
    probe::type(view, "a😀");
    edits.clear();

    allow = false;
    probe::pressReturn(view);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].range, (ui::TextRange{3, 0}));
    EXPECT_EQ(edits[0].replacement, "\n");
    EXPECT_EQ(view->text(), "a😀");

    allow = true;
    probe::pressReturn(view);
    probe::type(view, "b");
    EXPECT_EQ(view->text(), "a😀\nb");
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back().range, (ui::TextRange{4, 0}));
}

TEST_F(TextViewTest, MarkedTextIsReportedWithItsRange)
{
    probe::type(view, "备注");
    changes.clear();
    // "备注" is 2 units, so the preedit "shi" is marked at {2, 3}, and composing fires didChange
    // with the preedit included in the text.
    probe::setPreedit(view, "shi");
    EXPECT_EQ(view->text(), "备注shi");
    EXPECT_EQ(view->markedText(), "shi");
    EXPECT_EQ(view->markedRange(), (ui::TextRange{2, 3}));
    EXPECT_EQ(changes, std::vector<QString>{"备注shi"});

    probe::commit(view, "是");
    EXPECT_EQ(view->text(), "备注是");
    EXPECT_FALSE(view->hasMarkedText());
    ASSERT_FALSE(edits.empty());
    // The commit is proposed as an insertion at 2 of length 0; the preedit's own characters are
    // not part of the range.
    EXPECT_EQ(edits.back().range, (ui::TextRange{2, 0}));
}

TEST_F(TextViewTest, CursorStaysWhenSetTextKeepsWhatPrecedesIt)
{
    struct Case {
        QString next;
        int cursor;
    };
    // The cursor starts at 2 in "hello". It stays at 2 when the new text still begins with "he"
    // ("hello world", "he", "hello"); with "xyz" it ends up at 3, the new end.
    for (const Case& c : {Case{"hello world", 2}, Case{"he", 2}, Case{"xyz", 3}, Case{"hello", 2}}) {
        SCOPED_TRACE(c.next.toStdString());
        view->setText("hello");
        view->setSelectedRange({2, 0});
        view->setText(c.next);
        EXPECT_EQ(view->selectedRange(), (ui::TextRange{c.cursor, 0}));
    }
    // setText never asks the veto, even when it moves the cursor.
    EXPECT_TRUE(edits.empty());
}

TEST_F(TextViewTest, GrowsWithItsTextWhenNotScrolling)
{
    view->setScrollEnabled(false);
    int heightChanges = 0;
    view->contentHeightChanged = [&](ui::TextView*) { ++heightChanges; };
    view->setText("one line");
    const int oneLine = view->contentHeight();
    view->setText("one\ntwo\nthree\nfour");
    const int fourLines = view->contentHeight();

    EXPECT_GT(fourLines, oneLine);
    EXPECT_EQ(view->sizeHint().height(), fourLines);
    EXPECT_EQ(view->heightForWidth(view->width()), fourLines);
    EXPECT_GE(heightChanges, 1);
    // The insets are part of the content: 8 above and 8 below by default.
    view->setText({});
    view->setTextContainerInset({0, 20, 0, 20});
    // If an empty line measures 8 + h + 8, the new insets make it 20 + h + 20, which equals
    // oneLine - 16 + 40.
    EXPECT_EQ(view->contentHeight(), oneLine - 16 + 40);
}

TEST_F(TextViewTest, NotEditableTakesNoEditing)
{
    // A view that is not editable refuses to become first responder, and a commit sent to it
    // leaves the text empty.
    view->setEditable(false);
    EXPECT_FALSE(view->becomeFirstResponder());
    probe::commit(view, "x");
    EXPECT_EQ(view->text(), "");
}

} // namespace
