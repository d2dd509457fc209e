#pragma once

#include "platform/foundation/RequestStamp.h"
#include "platform/ui/Button.h"
#include "platform/ui/PeriodPickerSheet.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {
class Timer;
}

namespace app {
class ButtonCountdown;
}

namespace app::pay {

// The radio button of a query screen's type, kind or mode: read by its caption, and never held
// back by the repeat-tap guard.
class QueryRadioButton : public ui::Button {
    Q_OBJECT
public:
    explicit QueryRadioButton(const QString& caption, QWidget* parent = nullptr);
};

// What the salary, attendance and training queries share: the employee number of the session
// (shown, never typed), a row of radio buttons, a period field that opens a period sheet instead
// of the keyboard, a query button with its three-second cool-down, and a result view below.
//
// Replies: each request remembers the generation it was sent in; a radio switch or a newly
// picked period starts a new generation, and a reply of an older one changes nothing.
class PeriodQueryViewController : public ui::ViewController {
    Q_OBJECT
public:
    ~PeriodQueryViewController() override;

    ui::TextField* empnotext() const { return m_empnotext; }
    ui::TextField* selectdateym() const { return m_selectdateym; }
    ui::Button* salaryQuery() const { return m_salaryQuery; }
    QLabel* yearMonthLabel() const { return m_yearMonthLabel; }
    QWidget* periodRow() const { return m_view2; }
    QWidget* inputArea() const { return m_view0; }
    ui::Button* radioButton(const QString& caption) const;
    // The period sheet shown now, if any.
    ui::PeriodPickerSheet* periodSheet() const { return m_sheet; }
    bool isCoolingDown() const;
    int inputAreaHeight() const { return m_inputHeight; }
    int periodRowHeight() const { return m_periodHeight; }

    // Action of the radio buttons.
    void onRadioButton(ui::Button* sender);
    // Action of the query button.
    virtual void submit() = 0;
    // Ends editing everywhere on the screen.
    void dismissKeyboard();

protected:
    explicit PeriodQueryViewController(QObject* parent = nullptr);

    struct Inputs {
        QStringList captions;
        QString selected;          // drawn selected at first
        int inputHeight = 210;
        bool quarterFields = false;
        bool totalRow = false;
    };
    // Builds the inputs above `results`, which then fills the rest of the view.
    void buildQueryView(const Inputs& inputs, QWidget* results);

    // A radio button was tapped: its caption, or nothing for one without.
    virtual void radioChosen(const std::optional<QString>& caption) = 0;
    // The sheet a field opens (nullptr: none).
    virtual ui::PeriodPickerSheet* periodSheetFor(ui::TextField* field) = 0;
    virtual void applyPickedDate(ui::TextField* field, const ui::PeriodComponents& components) = 0;

    // Refuses the keyboard to a field; a field with a sheet opens it.
    void servePeriodField(ui::TextField* field);
    // "3s", "2s", "1s", then "查询" again; one timer per screen.
    void startQueryCooldown();
    // The period row shown (50 high, the inputs `shownHeight`) or hidden (0, `hiddenHeight`),
    // moved over 0.3 s when animated.
    void setPeriodRow(bool shown, int shownHeight, int hiddenHeight, bool animated);

    using Generation = platform::RequestStamp::Value;
    Generation replyGeneration() const { return m_stamp.latest(); }
    bool isCurrent(Generation generation) const { return m_stamp.isCurrent(generation); }
    void dropPendingReplies() { m_stamp.invalidate(); }

    QString sessionJobnumber() const;
    static bool isClosingDay();                 // the 1st of the month
    static QString currentYear();
    static QString previousMonthPeriod();       // "yyyyMM" of the month before today's
    static QString twoDigits(int month);        // last two characters of "0" + month

    void viewDidLayoutSubviews() override;
    void touchesBegan(const ui::Touch& touch) override;

    QPointer<ui::TextField> m_performanceYearText;
    QPointer<ui::TextField> m_performanceQuarterText;
    QPointer<QWidget> m_yearMonthView;
    QPointer<QWidget> m_performanceView;
    QPointer<ui::TextField> m_alltimetotal;

private:
    void presentYearMonthPicker(ui::TextField* field);
    void layoutQueryView();
    QWidget* fieldRow(QWidget* parent, const QString& caption, ui::TextField*& field,
                      QLabel** label = nullptr);

    QPointer<QWidget> m_view0;
    QPointer<QWidget> m_view2;
    QPointer<QWidget> m_radioRow;
    QPointer<QWidget> m_totalRow;
    QPointer<QWidget> m_empRow;
    QPointer<QWidget> m_results;
    QPointer<ui::TextField> m_empnotext;
    QPointer<ui::TextField> m_selectdateym;
    QPointer<QLabel> m_yearMonthLabel;
    QPointer<ui::Button> m_salaryQuery;
    QList<QPointer<ui::Button>> m_radios;
    QPointer<ui::PeriodPickerSheet> m_sheet;
    std::unique_ptr<ButtonCountdown> m_time;
    platform::RequestStamp m_stamp;
    int m_inputHeight = 210;
    int m_periodHeight = 50;
    std::shared_ptr<platform::Timer> m_animation;
};

} // namespace app::pay
