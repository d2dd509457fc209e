/*
 * Configures the shared frequent-list screen as the reviewer picker and links it back to the form
 * that opened it. The constructor fixes the title, the store, the contact screen name and the
 * name-ticking pick mode. handOver forwards picks through the weak delegate.
 * openFrequentReviewerPicker presets a new picker and pushes it.
 */
#include "app/contacts/ChangyongfuheViewController.h"

#include "app/contacts/ChangyongDataModel.h"
#include "platform/ui/NavigationController.h"

namespace app {

ChangyongfuheViewController::ChangyongfuheViewController(QObject* parent)
    : FrequentListViewController({QStringLiteral("常用复核人员"),
                                  [] { return std::make_unique<ChangyongDataModel>(); },
                                  QStringLiteral("ContactViewController"),
                                  FrequentListVariant::Pick::TickNames},
                                 parent)
{
}

void ChangyongfuheViewController::handOver(const QStringList& picks)
{
    // The delegate is held weakly; if the form is gone, the picks are dropped.
    if (changyongDelegate* form = changyongdelegate.get())
        form->selectChangyong(picks);
}

void openFrequentReviewerPicker(ui::ViewController* opener, changyongDelegate* form,
                                const QStringList& currentNames)
{
    ui::NavigationController* navigation = opener ? opener->navigationController() : nullptr;
    // Without an opener or a navigation controller, no picker is created or pushed.
    if (!navigation)
        return;
    auto* picker = new ChangyongfuheViewController;
    picker->setHidesBottomBarWhenPushed(true);
    picker->selectedchangyong = currentNames;
    picker->changyongdelegate = form;
    picker->pageflag = QStringLiteral("1");
    navigation->push(picker, true);
}

} // namespace app
