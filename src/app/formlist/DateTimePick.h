#pragma once

#include "app/formlist/Stages.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/StringPickerSheet.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace ui {
class ViewController;
}

namespace app {

// The pick of a moment on a form: a date sheet, then an hour:minute sheet whose two linked
// columns come from the stages file. The date is held until the hour:minute is confirmed, so the
// screen receives both together or nothing: an answer of fewer than two rows changes nothing,
// and cancelling the hour:minute reports a cancel with the date picked (the screen clears its
// row).
//
//     DateTimePick m_pick;   // a member of the screen
//     m_pick.begin(this, formdate::today(), lastDay,
//                  [this](const DateTimePick::Moment& m) { ... m.date, m.time ... },
//                  [this](const QString& date) { ...clear the row... });
//
// A stages file that is missing or malformed gives an empty time column; confirming it then
// changes nothing.
class DateTimePick {
public:
    struct Moment {
        QString date;   // "2026/12/01"
        QString time;   // "08:30"
        QString text() const { return date + QLatin1Char(' ') + time; }
    };
    using Picked = std::function<void(const Moment&)>;
    using Cancelled = std::function<void(const QString& pickedDate)>;

    explicit DateTimePick(QString stagesPath = kStagesResource);

    // Shows the date sheet over `screen` within [minimum, maximum] (an invalid date leaves that
    // side open). Replies reach the screen only while it lives.
    void begin(ui::ViewController* screen, const QDate& minimum, const QDate& maximum, Picked picked,
               Cancelled cancelled);
    // The same, the date sheet opening on `initialDate` ("yyyy/MM/dd", the row's earlier pick)
    // when it reads and lies within the bounds.
    void begin(ui::ViewController* screen, const QDate& minimum, const QDate& maximum,
               const QString& initialDate, Picked picked, Cancelled cancelled);

    // The sheets' answers, as the sheets send them.
    void datePicked(const QDate& date);
    void timePicked(const ui::StringPickerSheet::Selection& selection);
    void timeCancelled();

    // The sheets now open (null when none).
    ui::DatePickerSheet* datePicker() const { return m_datePicker; }
    ui::StringPickerSheet* stringPicker() const { return m_stringPicker; }

private:
    void showTimeSheet();

    QString m_stagesPath;
    QPointer<ui::ViewController> m_screen;
    Picked m_picked;
    Cancelled m_cancelled;
    std::optional<QString> m_pendingDate;
    QPointer<ui::DatePickerSheet> m_datePicker;
    QPointer<ui::StringPickerSheet> m_stringPicker;
};

} // namespace app
