#include "FormFixture.h"
#include "support/InputProbes.h"

#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

using app::TextAreaEdit;
using app::TextAreaRules;
using Kind = TextAreaEdit::Kind;

namespace {

TEST(TextAreaRules, TheFormRowsWayCutsTheNewTextWhereItGoesAndTakesReturnAsALine)
{
    const QString family = QStringLiteral("👨‍👩‍👧");   // one character of five code points
    struct Case {
        const char* what;
        QString current;
        ui::TextRange range;
        QString replacement;
        Kind kind;
        QString text;        // for a replacement
        int cursor = -1;     // for a replacement
    };
    const Case cases[] = {
        {"fits", QStringLiteral("ab"), {1, 0}, QStringLiteral("x"), Kind::accept, {}},
        {"return adds a line", QStringLiteral("ab"), {1, 0}, QStringLiteral("\n"), Kind::accept, {}},
        {"return at the limit changes nothing", QStringLiteral("abcde"), {2, 0}, QStringLiteral("\n"), Kind::replace,
         QStringLiteral("abcde"), 2},
        {"a paste mid-way keeps what fits, in place", QStringLiteral("abcd"), {1, 0}, QStringLiteral("xyz"),
         Kind::replace, QStringLiteral("axbcd"), 2},
        {"over a selection", QStringLiteral("abcde"), {1, 2}, QStringLiteral("WXYZ"), Kind::replace,
         QStringLiteral("aWXde"), 3},
        {"whole characters only", QStringLiteral("abc"), {0, 0}, family + family + family, Kind::replace,
         family + family + QStringLiteral("abc"), int(2 * family.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextAreaEdit edit =
            TextAreaEdit::decide(c.current, c.range, c.replacement, false, 5, TextAreaRules::formRow);
        EXPECT_EQ(edit.kind, c.kind);
        if (c.kind == Kind::replace) {
            EXPECT_EQ(edit.text, c.text);
            EXPECT_EQ(edit.cursor, c.cursor);
        }
    }
    // A composition committed mid-way: only what came in is cut, under the form row's rules; the
    // hand-made rules keep the first characters of the whole.
    EXPECT_EQ(TextAreaEdit::afterChange(QStringLiteral("abcd"), QStringLiteral("a你好bcd"), 5, TextAreaRules::formRow).text,
              QStringLiteral("a你bcd"));
    EXPECT_EQ(TextAreaEdit::afterChange(QStringLiteral("abcd"), QStringLiteral("a你好bcd"), 5, TextAreaRules::handMade).text,
              QStringLiteral("a你好bc"));
    EXPECT_EQ(TextAreaEdit::afterChange(QStringLiteral("abcd"), QStringLiteral("ab好cd"), 5, TextAreaRules::formRow).kind,
              Kind::accept);
}

// A text past the limit (a scanned code, taken whole) may be shortened, but what is typed or
// pasted into it, over a selection too, goes in only as far as the limit leaves room beside what
// stays.
TEST(TextAreaRules, AFormRowTextPastTheLimitTakesNothingIn)
{
    const QString current = QStringLiteral("abcdefg");   // 7 characters, limit 5
    struct Case {
        const char* what;
        ui::TextRange range;
        QString replacement;
        Kind kind;
        QString text;        // for a replacement
        int cursor = -1;     // for a replacement
    };
    const Case cases[] = {
        {"a deletion", {6, 1}, {}, Kind::accept, {}},
        {"a deletion of a selection", {1, 3}, {}, Kind::accept, {}},
        {"typed at the end", {7, 0}, QStringLiteral("x"), Kind::replace, current, 7},
        {"typed over one character", {2, 1}, QStringLiteral("x"), Kind::replace, QStringLiteral("abdefg"), 2},
        {"pasted over part of it", {0, 4}, QStringLiteral("WXYZ"), Kind::replace, QStringLiteral("WXefg"), 2},
        {"pasted over all of it", {0, 7}, QStringLiteral("UVWXYZ"), Kind::replace, QStringLiteral("UVWXY"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextAreaEdit edit = TextAreaEdit::decide(current, c.range, c.replacement, false, 5, TextAreaRules::formRow);
        EXPECT_EQ(edit.kind, c.kind);
        if (c.kind == Kind::replace) {
            EXPECT_EQ(edit.text, c.text);
            EXPECT_EQ(edit.cursor, c.cursor);
        }
    }
    // A composition committed over part of it: only what fits beside the rest stays.
    const TextAreaEdit composed =
        TextAreaEdit::afterChange(current, QStringLiteral("你好吗defg"), 5, TextAreaRules::formRow);
    EXPECT_EQ(composed.kind, Kind::replace);
    EXPECT_EQ(composed.text, QStringLiteral("你defg"));
    EXPECT_EQ(TextAreaEdit::afterChange(current, QStringLiteral("abcdef"), 5, TextAreaRules::formRow).kind,
              Kind::accept);
}

// One limited area on a form, typed into as a user would, under each way.
TEST(TextAreaRules, EachAreaKeepsTheWayItWasGiven)
{
    struct Case {
        TextAreaRules rules;
        QString afterPaste;
        bool editingAfterReturn;
        QString afterReturn;
    };
    const Case cases[] = {
        {TextAreaRules::handMade, QStringLiteral("abcdefghXY"), false, QStringLiteral("abcefghXY")},
        {TextAreaRules::formRow, QStringLiteral("abXYcdefgh"), true, QStringLiteral("abX\ncdefgh")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.rules));
        FormFixture f;
        auto row = std::make_shared<app::TextViewRow>();
        f.form->append(std::make_shared<app::SectionMaker>(std::vector<app::RowMakerPtr>{row}));
        f.show();
        app::LimitedTextArea<app::TextViewCell> area(row, 10, nullptr);
        area.setRules(c.rules);
        ui::TextView* view = row->cell()->textView();
        view->setUserInteractionEnabled(true);
        view->becomeFirstResponder();
        probe::type(view, QStringLiteral("abcdefgh"));
        view->setSelectedRange({2, 0});
        probe::paste(view, QStringLiteral("XYZ"));
        QCoreApplication::processEvents();
        EXPECT_EQ(area.text(), c.afterPaste);
        EXPECT_EQ(view->text(), c.afterPaste);
        EXPECT_EQ(row->subTitle, QStringLiteral("10/10"));

        // Room for one more, then Return where the paste left the cursor.
        view->setSelectedRange({4, 0});
        probe::pressBackspace(view);
        probe::pressReturn(view);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->isFirstResponder(), c.editingAfterReturn);
        EXPECT_EQ(area.text(), c.afterReturn);
    }
}

// The screen's own hook hears of every cut at the limit, however the text came in, and of
// nothing else.
TEST(TextAreaRules, TheLimitHookHearsEachCut)
{
    for (TextAreaRules rules : {TextAreaRules::handMade, TextAreaRules::formRow}) {
        SCOPED_TRACE(int(rules));
        FormFixture f;
        auto row = std::make_shared<app::TextViewRow>();
        f.form->append(std::make_shared<app::SectionMaker>(std::vector<app::RowMakerPtr>{row}));
        f.show();
        app::LimitedTextArea<app::TextViewCell> area(row, 5, nullptr);
        area.setRules(rules);
        std::vector<int> heard;
        area.setOnLimit([&heard](int limit) { heard.push_back(limit); });
        ui::TextView* view = row->cell()->textView();
        view->setUserInteractionEnabled(true);
        view->becomeFirstResponder();

        probe::type(view, QStringLiteral("abcd"));
        probe::paste(view, QStringLiteral("XY"));          // cut while pasted
        EXPECT_EQ(heard, std::vector<int>{5});
        probe::type(view, QStringLiteral("z"));            // one typed past the limit
        probe::pressBackspace(view);
        probe::setPreedit(view, QStringLiteral("ni"));      // a composition runs uncut ...
        probe::commit(view, QStringLiteral("你好"));        // ... and is cut once committed
        QCoreApplication::processEvents();
        EXPECT_EQ(heard, (std::vector<int>{5, 5, 5}));
        EXPECT_EQ(area.text().size(), 5);
        area.setText(QStringLiteral("abcdefgh"));          // a value set is cut silently
        EXPECT_EQ(heard.size(), 3u);
    }
}

} // namespace
