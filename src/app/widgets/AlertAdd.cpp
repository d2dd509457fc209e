/*
 * Builds alerts and action sheets, and maps each button to an index that is passed to an optional
 * callback. Both builders end in presentOnCurrent, which shows the alert on the screen returned by
 * getCurrentViewController.
 */
#include "app/widgets/AlertAdd.h"

#include "platform/ui/AlertController.h"

namespace app {

namespace {

void presentOnCurrent(ui::AlertController* alert)
{
    ui::ViewController* host = getCurrentViewController();
    // Only an alert still without a QObject parent is deleted here; one that has been given a
    // parent is left to that parent.
    if (host == nullptr || !host->present(alert, true)) {
        // Nothing to show it on, or another alert is up: the alert is dropped, as the phone
        // drops a second presentation.
        if (alert->parent() == nullptr)
            alert->deleteLater();
    }
}

} // namespace

void showAlertViewWithTitle(const QString& title, const QString& message,
                            const QStringList& btnTitles, std::function<void(int)> clickBtn)
{
    auto* alert = new ui::AlertController(title, message, ui::AlertController::Style::Alert);
    // Each handler captures its own index and a copy of the callback. When the callback is empty,
    // the handler does nothing.
    auto handlerFor = [clickBtn](int index) -> ui::AlertController::Handler {
        return [clickBtn, index] {
            if (clickBtn)
                clickBtn(index);
        };
    };
    if (btnTitles.size() == 2) {
        alert->addAction(btnTitles[0], ui::AlertController::ActionStyle::Destructive, handlerFor(0));
        alert->addAction(btnTitles[1], ui::AlertController::ActionStyle::Default, handlerFor(1));
    } else {
        for (int i = 0; i < btnTitles.size(); ++i)
            alert->addAction(btnTitles[i], ui::AlertController::ActionStyle::Default, handlerFor(i));
    }
    presentOnCurrent(alert);
}

void showActionSheetWithTitle(const QString& title, const QString& message,
                              const QString& cancelBtnTitle, const QStringList& otherBtnTitles,
                              std::function<void(int)> clickBtn)
{
    auto* sheet = new ui::AlertController(title, message, ui::AlertController::Style::ActionSheet);
    sheet->addAction(cancelBtnTitle, ui::AlertController::ActionStyle::Cancel, [clickBtn] {
        if (clickBtn)
            clickBtn(0);
    });
    for (int i = 0; i < otherBtnTitles.size(); ++i) {
        // Other buttons are numbered from 1, with 0 kept for cancel. For example, titles A and B
        // give 1 and 2.
        sheet->addAction(otherBtnTitles[i], ui::AlertController::ActionStyle::Default, [clickBtn, i] {
            if (clickBtn)
                clickBtn(i + 1);
        });
    }
    presentOnCurrent(sheet);
}

ui::ViewController* getCurrentViewController()
{
    return ui::ViewController::topMostViewController();
}

} // namespace app
