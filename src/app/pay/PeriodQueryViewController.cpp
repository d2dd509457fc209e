/*
 * Provides the shared pay query screen: buildQueryView lays out a white input panel with the
 * read-only employee number, a row of radio buttons, a period row (optionally with year and
 * quarter fields), an optional total row and the query button, above a results widget from the
 * subclass. Subclasses react through radioChosen, periodSheetFor, applyPickedDate and submit;
 * period fields never take typing but open a picker sheet. Heights live in m_inputHeight and
 * m_periodHeight, which layoutQueryView reads on every pass and setPeriodRow animates.
 * startQueryCooldown greys the query button and runs a countdown on it.
 */
#include "app/pay/PeriodQueryViewController.h"

#include "app/account/ButtonCountdown.h"
#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/User.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

#include <QHBoxLayout>

#include <algorithm>

namespace app::pay {

namespace {

// Heights of a field row, the radio row and the query button; kLayoutDuration is the period-row
// animation length in seconds.
constexpr int kRowHeight = 50;
constexpr int kRadioRowHeight = 45;
constexpr int kButtonHeight = 40;
constexpr double kLayoutDuration = 0.3;


} // namespace

// Both the unchecked and the checked image are set, so setSelected alone switches the look.
QueryRadioButton::QueryRadioButton(const QString& caption, QWidget* parent) : ui::Button(parent)
{
    setTitle(caption);
    setTitleColor(colors::black);
    setTitleFont(ui::systemFont(14));
    setImage(appImage(QStringLiteral("unchecked.png"), 16, colors::disabledText));
    setImage(appImage(QStringLiteral("checked.png"), 16, colors::link), ui::ControlState::Selected);
}

PeriodQueryViewController::PeriodQueryViewController(QObject* parent) : ui::ViewController(parent) {}

PeriodQueryViewController::~PeriodQueryViewController()
{
    // Stops a running height animation, whose callback captures this, so that it does not run
    // after destruction.
    if (m_animation)
        m_animation->invalidate();
}

// The field is handed back through the reference, and the caption label through label when it is
// non-null.
QWidget* PeriodQueryViewController::fieldRow(QWidget* parent, const QString& caption,
                                             ui::TextField*& field, QLabel** label)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 6, 16, 6);
    auto* title = new QLabel(caption, row);
    title->setFont(ui::systemFont(15));
    // A fixed caption width lines up the fields of all rows.
    title->setFixedWidth(70);
    field = new ui::TextField(row);
    field->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    field->setFont(ui::systemFont(15));
    layout->addWidget(title);
    layout->addWidget(field, 1);
    if (label)
        *label = title;
    return row;
}

void PeriodQueryViewController::buildQueryView(const Inputs& inputs, QWidget* results)
{
    m_inputHeight = inputs.inputHeight;
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: %1;").arg(colors::background.name()));

    m_view0 = new QWidget(view());
    m_view0->setAttribute(Qt::WA_StyledBackground);
    m_view0->setStyleSheet(QStringLiteral("background: %1;").arg(colors::css(colors::white)));

    ui::TextField* emp = nullptr;
    m_empRow = fieldRow(m_view0, QStringLiteral("工号："), emp);
    m_empnotext = emp;
    m_empnotext->setTextColor(colors::darkGrayText);
    // The number is the session's own: the field shows it and takes no typing.
    m_empnotext->shouldBeginEditing = [](ui::TextField*) { return false; };
    m_empnotext->setText(sessionJobnumber());

    m_radioRow = new QWidget(m_view0);
    auto* radios = new QHBoxLayout(m_radioRow);
    radios->setContentsMargins(12, 0, 12, 0);
    radios->setSpacing(4);
    for (const QString& caption : inputs.captions) {
        auto* radio = new QueryRadioButton(caption, m_radioRow);
        // Only the caption equal to inputs.selected starts selected; if none matches, none is.
        radio->setSelected(caption == inputs.selected);
        radio->addTarget(this, &PeriodQueryViewController::onRadioButton);
        radios->addWidget(radio);
        m_radios << radio;
    }
    // The stretch keeps the radios packed to the left.
    radios->addStretch(1);

    m_view2 = new QWidget(m_view0);
    ui::TextField* period = nullptr;
    QLabel* caption = nullptr;
    // The caption label is kept so a subclass can retitle the row, as the yearly kind does.
    m_yearMonthView = fieldRow(m_view2, QStringLiteral("年月："), period, &caption);
    m_selectdateym = period;
    m_yearMonthLabel = caption;
    m_selectdateym->setPlaceholder(QStringLiteral("请选择年月"));
    // Tapping the period field opens the picker instead of the keyboard.
    servePeriodField(m_selectdateym);
    // The year and quarter row gets the same rectangle as the year-month row inside m_view2, so
    // only one of the two may be visible; it starts hidden.
    if (inputs.quarterFields) {
        m_performanceView = new QWidget(m_view2);
        auto* both = new QHBoxLayout(m_performanceView);
        both->setContentsMargins(0, 0, 0, 0);
        both->setSpacing(0);
        ui::TextField* year = nullptr;
        ui::TextField* quarter = nullptr;
        both->addWidget(fieldRow(m_performanceView, QStringLiteral("年："), year), 1);
        both->addWidget(fieldRow(m_performanceView, QStringLiteral("季度："), quarter), 1);
        m_performanceYearText = year;
        m_performanceQuarterText = quarter;
        servePeriodField(year);
        servePeriodField(quarter);
        m_performanceView->hide();
    }

    if (inputs.totalRow) {
        ui::TextField* total = nullptr;
        m_totalRow = fieldRow(m_view0, QStringLiteral("总课时："), total);
        m_alltimetotal = total;
        // The total is for display only.
        m_alltimetotal->shouldBeginEditing = [](ui::TextField*) { return false; };
    }

    m_salaryQuery = new ui::Button(m_view0);
    m_salaryQuery->setTitle(QStringLiteral("查询"));
    m_salaryQuery->setTitleColor(colors::white);
    m_salaryQuery->setTitleColor(colors::white, ui::ControlState::Disabled);
    m_salaryQuery->setTitleFont(ui::systemFont(17));
    m_salaryQuery->setBackgroundColor(colors::systemBlue);
    m_salaryQuery->setCornerRadius(5);
    m_salaryQuery->addTarget(this, &PeriodQueryViewController::submit);

    m_results = results;
    // Reparenting the results to the view lets layoutQueryView place them below the input panel.
    results->setParent(view());
    results->show();
    layoutQueryView();
}

void PeriodQueryViewController::servePeriodField(ui::TextField* field)
{
    // A QPointer, since the field's callback can outlive the screen; returning false keeps the
    // keyboard away in every case.
    QPointer<PeriodQueryViewController> screen = this;
    field->shouldBeginEditing = [screen](ui::TextField* asking) {
        if (screen)
            screen->presentYearMonthPicker(asking);
        return false;
    };
}

ui::Button* PeriodQueryViewController::radioButton(const QString& caption) const
{
    for (const auto& radio : m_radios) {
        // Matched by title, so captions must be unique; null when no radio has that caption.
        if (radio && radio->title() == caption)
            return radio;
    }
    return nullptr;
}

void PeriodQueryViewController::onRadioButton(ui::Button* sender)
{
    dismissKeyboard();
    // Selection is exclusive, since each radio is set to whether it is the sender.
    if (sender) {
        for (const auto& radio : m_radios) {
            if (radio)
                radio->setSelected(radio == sender);
        }
    }
    // Pending replies are dropped before the subclass switches kinds; an empty title reaches
    // radioChosen as no caption.
    dropPendingReplies();
    const QString caption = sender ? sender->title() : QString();
    radioChosen(caption.isEmpty() ? std::nullopt : std::optional<QString>(caption));
}

void PeriodQueryViewController::dismissKeyboard()
{
    for (ui::TextField* field : {m_empnotext.data(), m_selectdateym.data(),
                                 m_performanceYearText.data(), m_performanceQuarterText.data()}) {
        if (field)
            field->resignFirstResponder();
    }
}

void PeriodQueryViewController::touchesBegan(const ui::Touch& touch)
{
    ui::ViewController::touchesBegan(touch);
    dismissKeyboard();
}

void PeriodQueryViewController::presentYearMonthPicker(ui::TextField* field)
{
    dismissKeyboard();
    // While m_sheet is set, a further tap opens nothing.
    if (m_sheet)
        return;
    ui::PeriodPickerSheet* sheet = periodSheetFor(field);
    if (!sheet)
        return;
    QPointer<ui::TextField> target = field;
    sheet->onResult = platform::bound(this, [this, target](const ui::PeriodComponents& components) {
        // target is a QPointer, so a field deleted while the sheet was open just ignores the
        // result.
        if (!target)
            return;
        // A reply for the period that was showing no longer belongs on screen.
        dropPendingReplies();
        applyPickedDate(target, components);
    });
    // A sheet that fails to show is deleted here, and m_sheet keeps its old value.
    if (!sheet->show(this)) {
        delete sheet;
        return;
    }
    m_sheet = sheet;
}

bool PeriodQueryViewController::isCoolingDown() const
{
    // Cooling down only while the countdown exists and is running.
    return m_time && m_time->isRunning();
}

void PeriodQueryViewController::startQueryCooldown()
{
    if (!m_salaryQuery)
        return;
    // Built once on first use, counting from 3 with titles such as "3s"; its finish step puts back
    // the "查询" title and the blue background.
    if (!m_time) {
        m_time = std::make_unique<ButtonCountdown>(
            3, [](int count) { return QStringLiteral("%1s").arg(count); },
            [](ui::Button& button) {
                button.setTitle(QStringLiteral("查询"));
                button.setBackgroundColor(colors::systemBlue);
            });
    }
    // Grey while counting; the finish step restores blue.
    m_salaryQuery->setBackgroundColor(colors::secondaryText);
    // Starting again stops the running timer first.
    m_time->start(m_salaryQuery);
}

void PeriodQueryViewController::setPeriodRow(bool shown, int shownHeight, int hiddenHeight,
                                             bool animated)
{
    // The input height goes to shownHeight or hiddenHeight and the period row to kRowHeight or 0;
    // visibility changes at once, before any animation.
    const int targetInput = shown ? shownHeight : hiddenHeight;
    const int targetPeriod = shown ? kRowHeight : 0;
    if (m_view2)
        m_view2->setVisible(shown);
    // A running animation is stopped first, so the new one starts from the heights reached so far.
    if (m_animation)
        m_animation->invalidate();
    m_animation.reset();
    if (!animated) {
        m_inputHeight = targetInput;
        m_periodHeight = targetPeriod;
        layoutQueryView();
        return;
    }
    // Heights are interpolated linearly from the current values; going from 165 to 220, the tick
    // at t = 0.5 gives 165 + lround(27.5) = 193.
    const int fromInput = m_inputHeight;
    const int fromPeriod = m_periodHeight;
    const double start = platform::Clock::current().now();
    m_animation = platform::MainQueue::main().scheduleRepeating(
        1.0 / 60, [this, start, fromInput, fromPeriod, targetInput, targetPeriod] {
            // t is clamped, so a late tick lands exactly on the target and ends the timer.
            const double t = std::clamp((platform::Clock::current().now() - start) / kLayoutDuration, 0.0, 1.0);
            m_inputHeight = fromInput + int(std::lround((targetInput - fromInput) * t));
            m_periodHeight = fromPeriod + int(std::lround((targetPeriod - fromPeriod) * t));
            layoutQueryView();
            if (t >= 1.0 && m_animation) {
                m_animation->invalidate();
                m_animation.reset();
            }
        },
        this);
}

void PeriodQueryViewController::viewDidLayoutSubviews()
{
    layoutQueryView();
}

void PeriodQueryViewController::layoutQueryView()
{
    if (!m_view0)
        return;
    // Falls back to the screen width before the view has a size.
    const int width = view()->width() > 0 ? view()->width() : ui::Screen::size().width();
    // The panel starts below the status bar and a 44-point navigation bar.
    const int top = ui::Screen::statusBarHeight() + 44;
    m_view0->setGeometry(0, top, width, m_inputHeight);
    m_empRow->setGeometry(0, 0, width, kRowHeight);
    m_radioRow->setGeometry(0, kRowHeight, width, kRadioRowHeight);
    int y = kRowHeight + kRadioRowHeight;
    // m_view2 is sized to m_periodHeight, so at 0 the period row takes no space.
    m_view2->setGeometry(0, y, width, m_periodHeight);
    if (m_yearMonthView)
        m_yearMonthView->setGeometry(0, 0, width, kRowHeight);
    if (m_performanceView)
        m_performanceView->setGeometry(0, 0, width, kRowHeight);
    y += m_periodHeight;
    if (m_totalRow) {
        m_totalRow->setGeometry(0, y, width, kRowHeight);
        y += kRowHeight;
    }
    // The button sits 12 points above the panel's bottom, so it follows the animated height rather
    // than the rows above it.
    m_salaryQuery->setGeometry(16, m_inputHeight - kButtonHeight - 12, width - 32, kButtonHeight);
    if (m_results) {
        // Results fill the rest of the view from 8 points below the panel, with the height never
        // below 0.
        const int resultsTop = top + m_inputHeight + 8;
        m_results->setGeometry(0, resultsTop, width, std::max(0, view()->height() - resultsTop));
    }
}

QString PeriodQueryViewController::sessionJobnumber() const
{
    // With no stored job number the field stays empty.
    return User::shared().jobnumber().value_or(QString());
}

bool PeriodQueryViewController::isClosingDay()
{
    // The 1st of every month counts as the closing day, on which the attendance submit refuses to
    // query.
    return formdate::today().day() == 1;
}

QString PeriodQueryViewController::currentYear()
{
    return QString::number(formdate::today().year());
}

QString PeriodQueryViewController::twoDigits(int month)
{
    // A zero is prefixed and the last two characters kept: 7 gives "07", and 12 gives "12".
    return (QStringLiteral("0") + QString::number(month)).right(2);
}

QString PeriodQueryViewController::previousMonthPeriod()
{
    const QDate today = formdate::today();
    // January rolls back to "12" of the previous year; any other month gives this year and the
    // month before, so May gives the year followed by "04".
    if (today.month() == 1)
        return QString::number(today.year() - 1) + QStringLiteral("12");
    return QString::number(today.year()) + twoDigits(today.month() - 1);
}

} // namespace app::pay
