/*
 * Builds the frequent-agent list on the shared frequent-list screen and opens it from a form. The
 * constructor passes the title, a factory for the frequent-agent store, the identifier of the
 * screen used to add entries and the name-and-company pick style. handOver passes a pick on to the
 * weakly held form.
 */
#include "app/delegation/ChangyongagentViewController.h"

#include "app/delegation/ChangyongagentDataModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace app {

ChangyongagentViewController::ChangyongagentViewController(QObject* parent)
    : FrequentListViewController({QStringLiteral("常用代理人员"),
                                  [] { return std::make_unique<ChangyongagentDataModel>(); },
                                  QStringLiteral("AllhremployeeViewController"),
                                  FrequentListVariant::Pick::NameAndCompany},
                                 parent)
    , screenWidth(ui::Screen::width())
    , screenHeight(ui::Screen::height())
{
}

void ChangyongagentViewController::handOver(const QStringList& picks)
{
    // The delegate is held weakly, so if the form is already gone the pick is dropped without a
    // call.
    if (changyongagentDelegate* form = changyongdelegate.get())
        form->selectChangyongagent(picks);
}

void openFrequentAgentPicker(ui::ViewController* opener, changyongagentDelegate* form,
                             const QStringList& currentPicks)
{
    ui::NavigationController* navigation = opener ? opener->navigationController() : nullptr;
    // Nothing is created when there is no opener or the opener has no navigation controller.
    if (!navigation)
        return;
    auto* picker = new ChangyongagentViewController;
    picker->setHidesBottomBarWhenPushed(true);
    picker->selectedchangyong = currentPicks;
    picker->changyongdelegate = form;
    picker->pageflag = QStringLiteral("1");
    navigation->push(picker, true);
}

} // namespace app
