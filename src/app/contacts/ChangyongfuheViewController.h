#pragma once

#include "app/contacts/FrequentListViewController.h"
#include "app/contacts/changyongDelegate.h"

namespace app {

// The frequent-reviewer list "常用复核人员" over the frequent-reviewer file. Pick mode ticks names
// and "挑选" hands them to changyongdelegate: first the form's earlier picks still ticked, then
// the new ones in ticking order. Leaving by the back button hands over nothing.
class ChangyongfuheViewController : public FrequentListViewController {
    Q_OBJECT
public:
    explicit ChangyongfuheViewController(QObject* parent = nullptr);

    ui::WeakProtocolRef<changyongDelegate> changyongdelegate;

protected:
    void handOver(const QStringList& picks) override;
};

// The form's side of the picker: a new list in pick mode, preset with the form's current
// reviewer names, handing the picks to `form`, pushed with the bottom bar hidden.
void openFrequentReviewerPicker(ui::ViewController* opener, changyongDelegate* form,
                                const QStringList& currentNames);

} // namespace app
