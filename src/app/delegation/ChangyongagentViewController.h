#pragma once

#include "app/contacts/FrequentListViewController.h"
#include "app/delegation/changyongagentDelegate.h"

namespace app {

// The frequent-agent list "常用代理人员" over the frequent-agent file. In pick mode a tap hands
// [name, company] (empty texts for absent values) to changyongdelegate and goes back; there is
// no right-hand button. Manage mode adds through the agent address book.
class ChangyongagentViewController : public FrequentListViewController {
    Q_OBJECT
public:
    explicit ChangyongagentViewController(QObject* parent = nullptr);

    ui::WeakProtocolRef<changyongagentDelegate> changyongdelegate;
    // Read from the screen's bounds at creation.
    const double screenWidth;
    const double screenHeight;

protected:
    void handOver(const QStringList& picks) override;
};

// The form's side of the picker: a new list in pick mode, preset with the form's current agent
// picks, handing the pick to `form`, pushed with the bottom bar hidden.
void openFrequentAgentPicker(ui::ViewController* opener, changyongagentDelegate* form,
                             const QStringList& currentPicks);

} // namespace app
