/*
 * Declares the sheet's controller: onConfirm and qxDate both route through the private finish, and
 * the widget pointers stay null until viewDidLoad builds them.
 */
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>

namespace app {

// A year-month sheet over the current screen: "yyyy/MM" in, "yyyyMM" out on confirm, an empty
// text on cancel.
class DateViewController : public ui::ViewController {
    Q_OBJECT
public:
    DateViewController(const QString& selectDate, std::function<void(QString)> complateBlock,
                       QObject* parent = nullptr);

    ui::PickerDateWheel* datePicker() const { return m_datePicker; }
    ui::Button* cancelButton() const { return m_cancelButton; }
    ui::Button* confirmButton() const { return m_confirmButton; }

    void onConfirm();
    void qxDate();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void finish(const QString& value);

    std::function<void(QString)> m_complateBlock;
    QString m_selectDate;
    // Guarded pointers, so the accessors return null once a widget has been destroyed.
    QPointer<ui::PickerDateWheel> m_datePicker;
    QPointer<ui::Button> m_cancelButton;
    QPointer<ui::Button> m_confirmButton;
    QWidget* m_card = nullptr;
    // Set by the first finish; it blocks every later one.
    bool m_finished = false;
};

} // namespace app
