#pragma once

#include "platform/ui/ViewController.h"

#include "platform/ui/TextField.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

namespace ui {

// The text field class of alert fields (pre-edit aware, with input views).
using AlertTextField = TextField;

// An alert or an action sheet, presented like any screen (present()) over a dimmed backdrop;
// the presenter stays visible and does not disappear. Nothing blocks: the call returns at once
// and the answer arrives through the tapped action's handler, which runs after the alert has
// been dismissed. While presented the alert belongs to the window, so popping or closing its
// presenter leaves it up. Only one alert shows at a time: presenting another while one is up
// is refused (present() returns false).
//
// An alert with no actions (a progress alert) stays until the program dismisses it.
// Action buttons are plain buttons: the repeat-tap guard does not apply to them.
class AlertController : public ViewController {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };
    enum class ActionStyle { Default, Cancel, Destructive };
    using Handler = std::function<void()>;

    // Title and message may be empty; an empty one is not shown.
    explicit AlertController(const QString& title = {}, const QString& message = {},
                             Style style = Style::Alert, QObject* parent = nullptr);
    ~AlertController() override;

    Style style() const { return m_style; }
    QString message() const { return m_message; }
    void setMessage(const QString& message);

    // Actions show in the order added, except that a cancel action goes where the phone puts
    // it (left of a pair, last in a list, apart at the bottom of a sheet).
    void addAction(const QString& title, ActionStyle style = ActionStyle::Default, Handler handler = {});
    QStringList actionTitles() const;
    ActionStyle actionStyle(int index) const;

    // Alerts only (ignored for sheets). `configure` runs once on the new field.
    void addTextField(const std::function<void(AlertTextField*)>& configure = {});
    std::vector<AlertTextField*> textFields() const;

    // Taps the first action with this title, as a user would. False when the alert is not
    // presented or has no such action.
    bool tapAction(const QString& title);

    // Runs the cancel action, as Escape does. False when the alert is not presented or has no
    // cancel action.
    bool cancel();

    // The box the alert draws (its cards), in its window's coordinates; empty when not shown.
    QRect boxGeometry() const;

    // The alert presented in the key window, or null.
    static AlertController* presented();

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    // The first text field the user could tap takes the keyboard, so what the user types goes
    // into it.
    void viewDidAppear() override;

private:
    struct Action {
        QString title;
        ActionStyle style;
        Handler handler;
    };

    void rebuild();
    void runAction(int index);
    int cancelIndex() const;

    Style m_style;
    QString m_message;
    std::vector<Action> m_actions;
    std::vector<QPointer<AlertTextField>> m_fields;
    bool m_answered = false;
    class Backdrop;
    Backdrop* m_backdrop = nullptr;
};

} // namespace ui
