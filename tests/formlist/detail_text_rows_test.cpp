// The read-only text rows of listed forms show the whole of their text, in every kind and every
// such row: the lengths around one, two and three lines of these rows, in Chinese and in Latin
// capitals.
#include "ShownTextView.h"

#include "app/chucaiyanqidan/ChuchaiyanqiSendViewController.h"
#include "app/chuchaidan/ChuchaiSendViewController.h"
#include "app/chuqingdan/ChuqingShenqingViewController.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "app/formmakers/TextViewScanRow.h"
#include "app/gongwupaiche/PaicheShenqingViewController.h"
#include "app/jiabandan/JiabanSendViewController.h"
#include "app/qiesongdian/QiesongdianreadViewController.h"
#include "app/qingjiadan/QingjiaShenqingViewController.h"
#include "app/ticket/DingpiaoSendViewController.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "support/SignedInScreenTest.h"
#include "support/TextViewProbes.h"

#include <functional>
#include <vector>

namespace {

// Opens each kind's form in detail mode on a record built in the test, and reads back the text
// view of one read-only row.
class DetailTextRowsTest : public SignedInScreenTest {
protected:
    void SetUp() override
    {
        SignedInScreenTest::SetUp();
        // Every form screen here may ask for the form name when it opens, so this reply is set
        // before any screen is pushed.
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}, {"frmname", "表单"}});
    }

    // A listed form opened on its record; the row brought into sight and laid out.
    template <class Screen, class Record>
    Screen* openDetail(const Record& record)
    {
        auto* screen = new Screen;
        // Detail mode is set before the record is handed over, so the screen fills its rows as a
        // read-only listed form.
        screen->setFormType(app::FormType::detail);
        screen->setDetailRecord(record);
        push(screen);
        return screen;
    }

    using Vehicle = app::PaicheShenqingViewController;
    // A listed vehicle form whose reason is `text`, and whose passengers and matters are `text`
    // given in two halves.
    Vehicle* openVehicle(const QString& text, Vehicle::Mode mode)
    {
        app::PaicheData record;
        record.frmno = QStringLiteral("PC1");
        record.reasons = text;
        // For a 31-character text half is 15, so name2 holds the first 15 characters and name3 the
        // last 16; joined, they give the whole text back.
        const qsizetype half = text.size() / 2;
        record.name2 = text.left(half);
        record.name3 = text.mid(half);
        record.others = text.left(half);
        record.others2 = text.mid(half);
        auto* screen = new Vehicle;
        // The mode is set before the record, as openDetail does with the form type.
        screen->setMode(mode);
        screen->setDetailRecord(record);
        push(screen);
        return screen;
    }
};

// Repeats one CJK character, so the length in characters is exactly `length`.
QString chinese(int length)
{
    return QString(length, u'字');
}

// Cycles A to Z; for length 30 it gives the alphabet and then ABCD.
QString latinCapitals(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'A' + i % 26);
    return text;
}

// For every row listed below, each script and each length, the shown text view must hold the whole
// text, show every line and leave no spare room under it.
TEST_F(DetailTextRowsTest, EveryKindShowsEveryLineOfItsText)
{
    // One row of one form: its name for the trace, and a function that opens the form on a given
    // text and returns that row's text view.
    struct Kind {
        const char* name;
        std::function<ui::TextView*(const QString&)> open;
    };
    const std::vector<Kind> kinds = {
        {"overtime reason",
         [this](const QString& text) {
             app::JiabanData record;
             record.frmno = QStringLiteral("JB1");
             record.reason = text;
             auto* form = openDetail<app::JiabanSendViewController>(record);
             return shownTextView(*form, form->reasonRow());
         }},
        {"trip reason",
         [this](const QString& text) {
             app::ChuchaiData record;
             record.frmno = QStringLiteral("CC1");
             record.reason = text;
             auto* form = openDetail<app::ChuchaiSendViewController>(record);
             return shownTextView(*form, form->reasontextviewRow());
         }},
        {"trip place",
         [this](const QString& text) {
             app::ChuchaiData record;
             record.frmno = QStringLiteral("CC2");
             record.address = text;
             auto* form = openDetail<app::ChuchaiSendViewController>(record);
             return shownTextView(*form, form->addresstextviewRow());
         }},
        {"trip extension reason",
         [this](const QString& text) {
             app::ChuchaiyanqiData record;
             record.frmno = QStringLiteral("CCYQ1");
             record.delaydesc = text;
             auto* form = openDetail<app::ChuchaiyanqiSendViewController>(record);
             return shownTextView(*form, form->reasontextviewRow());
         }},
        {"attendance reason",
         [this](const QString& text) {
             app::ChuqingData record;
             record.frmno = QStringLiteral("CQ1");
             record.reason = text;
             auto* form = openDetail<app::ChuqingShenqingViewController>(record);
             return shownTextView(*form, form->reasonRow());
         }},
        {"ticket itinerary",
         [this](const QString& text) {
             app::DingpiaoData record;
             record.frmno = QStringLiteral("DP1");
             record.routing = text;
             auto* form = openDetail<app::DingpiaoSendViewController>(record);
             return shownTextView(*form, form->routingRow());
         }},
        {"ticket booking state",
         [this](const QString& text) {
             app::DingpiaoData record;
             record.frmno = QStringLiteral("DP2");
             record.desc = text;
             auto* form = openDetail<app::DingpiaoSendViewController>(record);
             return shownTextView(*form, form->descRow());
         }},
        {"leave reason",
         [this](const QString& text) {
             app::QingjiaData record;
             record.frmno = QStringLiteral("QJ1");
             // The leave record also gets a form name, beside the number and the text under test.
             record.form = QStringLiteral("frmMain");
             record.daysdescription = text;
             auto* form = openDetail<app::QingjiaShenqingViewController>(record);
             return shownTextView(*form, form->reasonRow());
         }},
        {"vehicle reason",
         [this](const QString& text) {
             auto* form = openVehicle(text, Vehicle::Mode::detail);
             return shownTextView(*form, form->reasonRow());
         }},
        // The vehicle's passengers and matters are each two server texts shown joined.
        {"vehicle passengers",
         [this](const QString& text) {
             auto* form = openVehicle(text, Vehicle::Mode::detail);
             return shownTextView(*form, form->passengersRow());
         }},
        {"vehicle matters",
         [this](const QString& text) {
             auto* form = openVehicle(text, Vehicle::Mode::detail);
             return shownTextView(*form, form->mattersRow());
         }},
        {"vehicle reason, form sent back",
         [this](const QString& text) {
             // The same reason row with the screen in its huiban mode, so both modes are checked.
             auto* form = openVehicle(text, Vehicle::Mode::huiban);
             return shownTextView(*form, form->reasonRow());
         }},
        {"power handling note",
         [this](const QString& text) {
             app::QiesongdianData record;
             record.frmno = QStringLiteral("QD1");
             record.rowcount = QStringLiteral("1");
             record.pno = QStringLiteral("P1");
             record.sbno = QStringLiteral("S1");
             record.description = text;
             // This note is found on a review screen, reached through setQiesongdianForm rather
             // than through setFormType and setDetailRecord.
             auto* review = new app::QiesongdianreadViewController;
             review->setQiesongdianForm(QStringLiteral("2"), record);
             push(review);
             // Searches the first section for a text row titled "处理说明"; when none matches the
             // function returns null, and the ASSERT_TRUE below fails for this row.
             for (const auto& row : review->firstSection().rowMakers()) {
                 if (auto* note = dynamic_cast<app::TextViewRow*>(row.get()); note && note->title == QStringLiteral("处理说明"))
                     return shownTextView(*review, note);
             }
             return static_cast<ui::TextView*>(nullptr);
         }},
    };
    // The lengths come in groups just under, at and just over each line boundary of these rows, so
    // both one line too few and one line too many would show.
    const int lengths[] = {1, 15, 16, 30, 31, 32, 45, 46, 47, 48};
    for (const Kind& kind : kinds) {
        // Both generators are passed by pointer so one loop runs every length in both scripts.
        for (const auto& script : {&chinese, &latinCapitals}) {
            for (const int length : lengths) {
                // The trace names the row and the exact text, so a failure shows which length and
                // script broke.
                const QString text = script(length);
                SCOPED_TRACE(testing::Message() << kind.name << ", " << text.toStdString());
                ui::TextView* view = kind.open(text);
                ASSERT_TRUE(view);
                // The view must hold the text unchanged, with nothing cut or added.
                EXPECT_EQ(view->text(), text);
                // Every line of the text must fit in the view, with none hidden above or below.
                EXPECT_TRUE(probes::showsEveryLine(view));
                // Whole lines and no more: the row leaves no empty line under the text.
                EXPECT_LE(view->height(), view->contentHeight()) << "the row has room to spare";
            }
        }
    }
}

} // namespace
