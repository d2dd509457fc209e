/*
 * Tests the text-area limit in two layers: TextAreaEdit::decide, a pure function that judges one
 * edit against a limit counted in whole characters, and LimitedTextArea, which applies that
 * judgement to a live text view and keeps the row's counter subtitle and the limit toast in step.
 * makeFormTextArea adds a placeholder, a limit message built from the number, and a zero separator
 * inset.
 */
#include "FormKitFixture.h"

#include "app/formmakers/FormTableViewController.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "platform/ui/TextView.h"

namespace {

using app::TextAreaEdit;
using Kind = TextAreaEdit::Kind;

TEST(TextAreaEdits, TheLimitCountsWholeCharactersAndNeverCutsAComposition)
{
    // A family emoji joined from five code points, which the limit counts as one character.
    const QString family = QStringLiteral("👨‍👩‍👧");   // one character of five code points
    struct Case {
        const char* what;
        QString current;
        ui::TextRange range;
        QString replacement;
        bool composing;
        Kind kind;
        // Checked only for the replace kind.
        QString text;   // for a replacement
    };
    // All cases use a limit of 5.
    const Case cases[] = {
        {"fits", QStringLiteral("ab"), {2, 0}, QStringLiteral("c"), false, Kind::accept, {}},
        {"fills to the limit with one emoji", QStringLiteral("abcd"), {4, 0}, family, false, Kind::accept, {}},
        {"composing is never cut", QStringLiteral("abcde"), {5, 0}, QStringLiteral("nihao"), true, Kind::accept, {}},
        {"return ends editing", QStringLiteral("ab"), {2, 0}, QStringLiteral("\n"), false, Kind::endEditing, {}},
        {"over: cut at a whole character", QStringLiteral("abcd"), {4, 0}, family + family, false, Kind::replace,
         QStringLiteral("abcd") + family},
        {"over: new text goes at the end", QStringLiteral("abcd"), {0, 0}, QStringLiteral("xyz"), false,
         Kind::replace, QStringLiteral("abcdx")},
        {"a range past the end is held to the text", QStringLiteral("ab"), {9, 9}, QStringLiteral("c"), false,
         Kind::accept, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextAreaEdit edit = TextAreaEdit::decide(c.current, c.range, c.replacement, c.composing, 5);
        EXPECT_EQ(edit.kind, c.kind);
        if (c.kind == Kind::replace) {
            EXPECT_EQ(edit.text, c.text);
        }
    }
    // Traced: "a", the emoji and "é" count as 3 against 45.
    EXPECT_EQ(TextAreaEdit::counterText(QStringLiteral("a") + family + QStringLiteral("é"), 45),
              QStringLiteral("3/45"));
}

class AreaScreen : public app::FormTableViewController {
public:
    std::shared_ptr<app::TextViewRow> row = std::make_shared<app::TextViewRow>();
    std::unique_ptr<app::LimitedTextArea<app::TextViewCell>> area;

protected:
    void viewDidLoad() override
    {
        FormTableViewController::viewDidLoad();
        row->title = QStringLiteral("说明");
        formMaker()->append(std::make_shared<app::SectionMaker>(app::SectionMaker{row}));
        // The area is created after the row is appended and before reload, so the first counter
        // reads "0/45".
        area = std::make_unique<app::LimitedTextArea<app::TextViewCell>>(row, 45, this);
        formMaker()->reload();
    }
};

using LimitedArea = FormKitTest;

TEST_F(LimitedArea, AHugePasteIsCutAtOnceAndTheCounterFollows)
{
    auto* screen = push(new AreaScreen);
    EXPECT_EQ(screen->row->subTitle, QStringLiteral("0/45"));
    ui::TextView* view = screen->row->cell()->textView();
    view->setUserInteractionEnabled(true);
    view->becomeFirstResponder();
    probe::type(view, QStringLiteral("好"));
    EXPECT_EQ(screen->row->subTitle, QStringLiteral("1/45"));
    probe::paste(view, QString(100000, QLatin1Char('x')));
    probes::flushEvents();
    // Traced: "好" plus 44 of the 100,000 pasted characters fills 45 exactly; the rest is dropped
    // at once.
    EXPECT_EQ(screen->area->text(), QStringLiteral("好") + QString(44, QLatin1Char('x')));
    EXPECT_EQ(view->text(), screen->area->text());
    EXPECT_EQ(screen->row->subTitle, QStringLiteral("45/45"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("已到字数限制"));
    // A screen's own limit wording replaces the default one.
    screen->area->setLimitMessage(QStringLiteral("最多可输入45个字"));
    probe::type(view, QStringLiteral("z"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));
    EXPECT_EQ(screen->row->subTitle, QStringLiteral("45/45"));
    // A value set by the screen is held to the limit too.
    screen->area->setText(QString(50, QLatin1Char('y')));
    EXPECT_EQ(screen->area->text().size(), 45);
    // A read-only area shows no counter.
    screen->area->setCounterShown(false);
    // Hiding the counter clears the subtitle and the label's text.
    EXPECT_EQ(screen->row->subTitle, std::nullopt);
    EXPECT_EQ(screen->row->cell()->subTitleLabel()->text(), QString());
    // A kind may word the limit toast its own way.
    screen->area->setLimitMessage(QStringLiteral("最多可输入45个字"));
    probe::paste(view, QStringLiteral("zz"));
    probes::flushEvents();
    EXPECT_EQ(screen->area->text().size(), 45);
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));
}

TEST_F(LimitedArea, ACommittedCompositionIsHeldToTheLimit)
{
    auto* screen = push(new AreaScreen);
    ui::TextView* view = screen->row->cell()->textView();
    view->setUserInteractionEnabled(true);
    view->becomeFirstResponder();
    probe::type(view, QString(44, QLatin1Char('x')));
    // Preedit text is not counted, so the area still holds 44.
    probe::setPreedit(view, QStringLiteral("nihao"));
    EXPECT_EQ(screen->area->text().size(), 44);
    probe::commit(view, QStringLiteral("你好"));
    probes::flushEvents();
    // Committing "你好" at 44 keeps only "你", reaching 45.
    EXPECT_EQ(screen->area->text(), QString(44, QLatin1Char('x')) + QStringLiteral("你"));
    EXPECT_EQ(view->text(), screen->area->text());
    EXPECT_EQ(screen->row->subTitle, QStringLiteral("45/45"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("已到字数限制"));
}

TEST_F(LimitedArea, TheFormDressWordsTheLimitWithItsNumber)
{
    auto* screen = push(new AreaScreen);
    auto row = std::make_shared<app::TextViewRow>();
    auto area = app::makeFormTextArea<app::TextViewCell>(row, 3, QStringLiteral("请输入行程说明"), screen);
    EXPECT_EQ(row->placeholder, QStringLiteral("请输入行程说明"));
    EXPECT_EQ(area->limitMessage(), QStringLiteral("最多可输入3个字"));
    EXPECT_EQ(row->subTitle, QStringLiteral("0/3"));
    // The form dress also sets a zero separator inset on the cell.
    EXPECT_EQ(row->cell()->separatorInset(), QMarginsF(0, 0, 0, 0));
}

} // namespace
