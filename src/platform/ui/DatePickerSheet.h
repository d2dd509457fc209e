#pragma once

#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/PickerSheetFrame.h"
#include "platform/ui/ViewController.h"

#include <QDate>
#include <QPointer>

#include <functional>

namespace ui {

// A year-month-day sheet at the bottom of the screen, over a dim backdrop: a blue 44-point
// title bar with "取消" and "确认", and the date wheels below. Shown over the current screen,
// without animation; it never blocks. Exactly one of onResult and onCancel runs, after the
// sheet has gone; tapping the backdrop cancels.
class DatePickerSheet : public ViewController {
    Q_OBJECT
public:
    explicit DatePickerSheet(QObject* parent = nullptr);

    void setBounds(const QDate& minimum, const QDate& maximum);
    // "yyyy-MM-dd" or "yyyy/MM/dd"; a text that does not parse leaves the wheel where it is.
    void setSelectedText(const QString& text);
    PickerDateWheel* wheel() const { return m_wheel; }
    Button* cancelButton() const { return m_frame.cancelButton(); }
    Button* confirmButton() const { return m_frame.confirmButton(); }

    // Presents the sheet from `host`; false when the host cannot present now.
    bool show(ViewController* host);
    void confirm();
    void cancel();

    // The date and its "yyyy-MM-dd" text.
    std::function<void(QDate date, QString text)> onResult;
    std::function<void()> onCancel;

protected:
    QWidget* loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void finish(bool confirmed);

    PickerSheetFrame m_frame;
    PickerDateWheel* m_wheel = nullptr;
};

} // namespace ui
