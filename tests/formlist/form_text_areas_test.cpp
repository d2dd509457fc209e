// The text areas of new forms follow the form engine's own text rows: Return adds a line, and a
// paste past the limit is cut where it goes, what was there staying as it was. Only the vehicle's
// areas keep the hand-made rules, where Return ends editing.
#include "ShownTextView.h"

#include "app/chucaiyanqidan/ChuchaiyanqiSendViewController.h"
#include "app/chuchaidan/ChuchaiSendViewController.h"
#include "app/chuqingdan/ChuqingShenqingViewController.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "app/gongwupaiche/PaicheShenqingViewController.h"
#include "app/jiabandan/JiabanSendViewController.h"
#include "app/ticket/DingpiaoSendViewController.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "support/InputProbes.h"
#include "support/SignedInScreenTest.h"
#include "support/WaitProbes.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

class FormTextAreasTest : public SignedInScreenTest {
protected:
    void SetUp() override
    {
        SignedInScreenTest::SetUp();
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}, {"frmname", "表单"}});
    }

    // A new form, once the replies to its opening requests have been shown: they redraw the
    // rows, which would end an edit begun before them.
    template <class Screen>
    Screen* openCreate()
    {
        const int asked = countTo("/common/getfromName");
        auto* screen = new Screen;
        screen->setFormType(app::FormType::create);
        push(screen);
        EXPECT_TRUE(waitForRequest("/common/getfromName", asked + 1));
        EXPECT_TRUE(probes::waitForReplies());
        return screen;
    }
    static void typeInto(ui::TextView* view, const QString& text)
    {
        view->setUserInteractionEnabled(true);
        view->becomeFirstResponder();
        probe::type(view, text);
        probes::flushEvents();
    }
};

struct Area {
    const char* name;
    int limit;
    std::function<std::pair<app::TextViewRow*, ui::TextView*>()> open;
};

TEST_F(FormTextAreasTest, NewFormsTakeReturnAsALineAndCutAPasteWhereItGoes)
{
    const auto on = [](auto* form, app::TextViewRow* row) {
        return std::make_pair(row, shownTextView(*form, row));
    };
    const std::vector<Area> areas = {
        {"overtime reason", 45,
         [&] {
             auto* form = openCreate<app::JiabanSendViewController>();
             return on(form, form->reasonRow());
         }},
        {"trip reason", 45,
         [&] {
             auto* form = openCreate<app::ChuchaiSendViewController>();
             return on(form, form->reasontextviewRow());
         }},
        {"trip place", 30,
         [&] {
             auto* form = openCreate<app::ChuchaiSendViewController>();
             return on(form, form->addresstextviewRow());
         }},
        {"trip extension reason", 45,
         [&] {
             auto* form = openCreate<app::ChuchaiyanqiSendViewController>();
             return on(form, form->reasontextviewRow());
         }},
        {"attendance reason", 45,
         [&] {
             auto* form = openCreate<app::ChuqingShenqingViewController>();
             return on(form, form->reasonRow());
         }},
        {"ticket itinerary", 45,
         [&] {
             auto* form = openCreate<app::DingpiaoSendViewController>();
             return on(form, form->routingRow());
         }},
    };
    for (const Area& area : areas) {
        SCOPED_TRACE(area.name);
        const auto [row, view] = area.open();
        ASSERT_NE(view, nullptr);
        const QString head(2, QLatin1Char('a'));
        const QString tail(area.limit - 7, QLatin1Char('b'));
        typeInto(view, head + tail);
        view->setSelectedRange({2, 0});
        probe::paste(view, QStringLiteral("0123456789"));
        probes::flushEvents();
        const QString kept = head + QStringLiteral("01234") + tail;
        EXPECT_EQ(row->text, kept);
        EXPECT_EQ(view->text(), kept);

        probe::pressBackspace(view);
        probe::pressReturn(view);
        probes::flushEvents();
        EXPECT_EQ(row->text, head + QStringLiteral("0123\n") + tail);
    }

    // The vehicle's areas are built by hand: Return ends editing and adds nothing.
    auto* vehicle = openCreate<app::PaicheShenqingViewController>();
    ui::TextView* view = shownTextView(*vehicle, vehicle->reasonRow());
    ASSERT_NE(view, nullptr);
    typeInto(view, QStringLiteral("ab"));
    probe::pressReturn(view);
    probes::flushEvents();
    EXPECT_EQ(vehicle->reasonRow()->text, QStringLiteral("ab"));
    EXPECT_FALSE(view->isFirstResponder());
}

} // namespace
