/*
 * Runs the official-vehicle form in three modes: viewDidLoad builds every row and asks for the
 * form names, then sets up a blank form to file (create), or fills the rows from paichedetailmodel
 * and locks them (detail) or locks only part of them (huiban). The rows are the only store of
 * values, and the accessors read them back for the checks in saveAndSend and for the request in
 * submitPaiche. Times come from a picker sheet whose answer m_flag routes to the start or end row.
 * A keyboard-frame observer, added on load and removed in the destructor, lifts the content while
 * m_jiaodian names the passengers or matters area.
 */
#include "app/gongwupaiche/PaicheShenqingViewController.h"

#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/TextViewRow.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace app {

namespace {

// Pads with a leading zero and keeps the last two digits: 7 gives "07", 0 gives "00", 123 gives
// "23".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')).right(2);
}

// A detail time: the date, the hour and " : " with the minute, or nothing without a minute.
QString detailTime(const std::optional<QString>& date, const std::optional<QString>& hour,
                   const std::optional<QString>& minute)
{
    // An empty or absent minute blanks the whole time even when the date and hour are set; an
    // absent date or hour only leaves its piece empty, e.g. date "D", hour "09", minute "05" gives
    // "D 09 : 05".
    if (formtext::orEmpty(minute).isEmpty())
        return {};
    return formtext::orEmpty(date) + u' ' + formtext::orEmpty(hour) + QStringLiteral(" : ") + *minute;
}

// The picked components as the console shows them: each one present, by name.
QString describe(const ui::DateComponents& c)
{
    // Unset components are skipped and the rest keep year-to-minute order, e.g. only hour 9 and
    // minute 5 give "hour: 9 minute: 5"; none at all gives an empty string.
    QStringList parts;
    const std::pair<const char*, std::optional<int>> fields[] = {
        {"year", c.year}, {"month", c.month}, {"day", c.day}, {"hour", c.hour}, {"minute", c.minute}};
    for (const auto& [name, value] : fields)
        if (value)
            parts << QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(*value);
    return parts.join(u' ');
}

// The leading space is part of each box title, and wayTicked compares item values with these same
// constants, so a box is found only when it was built from them.
const QString kJieren = QStringLiteral(" 接人");
const QString kSongren = QStringLiteral(" 送人");

// Whether the way box titled `title` is there and ticked.
bool wayTicked(CheckButtonRow& row, const QString& title)
{
    // Reads the row's cell, so the row must have one; a title missing from the group, such as a
    // way a listed form does not show, counts as unticked.
    for (const GroupItem& item : row.cell()->checkGroupView()->checkGroupJSONData)
        if (item.value == title)
            return item.is_selected;
    return false;
}

} // namespace

PaicheShenqingViewController::PaicheShenqingViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("gongwupaiche"), ui::TableView::Style::Plain, parent)
{
}

PaicheShenqingViewController::~PaicheShenqingViewController()
{
    // Drops the keyboard observer added in viewDidLoad, whose callback captures this.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void PaicheShenqingViewController::setMode(Mode mode)
{
    // The base class only knows create and detail, so huiban passes detail to it, while m_mode
    // keeps the three-way mode that viewDidLoad, toggleWay and the picker read.
    FormBaseViewController::setFormType(mode == Mode::create ? FormType::create : FormType::detail);
    m_mode = mode;
}

void PaicheShenqingViewController::setFormType(FormType type)
{
    // Create maps to Mode::create and any other type to Mode::detail, so huiban can only be set
    // through setMode.
    setMode(type == FormType::create ? Mode::create : Mode::detail);
}

// ---- values read from the rows ----

QString PaicheShenqingViewController::reasonText() const { return formtext::orEmpty(m_reasonRow->text); }
QString PaicheShenqingViewController::startText() const { return m_startRow->value(); }
QString PaicheShenqingViewController::endText() const { return m_endRow->value(); }
bool PaicheShenqingViewController::jierenChecked() const { return wayTicked(*m_wayRow, kJieren); }
bool PaicheShenqingViewController::songrenChecked() const { return wayTicked(*m_wayRow, kSongren); }
QString PaicheShenqingViewController::jierenAddress() const { return formtext::orEmpty(m_jierenAddressRow->text); }
QString PaicheShenqingViewController::songrenAddress() const { return formtext::orEmpty(m_songrenAddressRow->text); }
QString PaicheShenqingViewController::passengersText() const { return formtext::orEmpty(m_passengersRow->text); }
QString PaicheShenqingViewController::mattersText() const { return formtext::orEmpty(m_mattersRow->text); }

QString PaicheShenqingViewController::jierenText() const
{
    // Each check reads the group again; with neither box ticked the result is an empty string.
    if (jierenChecked() && songrenChecked())
        return QStringLiteral("接人,送人");
    if (jierenChecked())
        return QStringLiteral("接人");
    return songrenChecked() ? QStringLiteral("送人") : QString();
}

PaicheShenqingViewController::TimeParts PaicheShenqingViewController::timeParts(const QString& shown)
{
    // Text that does not parse, an empty row included, yields three empty parts; otherwise the
    // date is reformatted and the hour and minute padded, e.g. 9:05 gives "09" and "05".
    const auto moment = formdate::parseDateTime(shown);
    if (!moment)
        return {};
    return {formdate::formatDate(moment->date()), twoDigits(moment->time().hour()),
            twoDigits(moment->time().minute())};
}

// ---- set-up ----

void PaicheShenqingViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    // A listed record with a form number is titled by it; anything else gets the new-form caption.
    setTitle(paichedetailmodel && paichedetailmodel->frmno ? *paichedetailmodel->frmno
                                                           : QStringLiteral("填写公务派车"));
    // The rows must exist before the mode set-up, since each set-up removes rows from m_section or
    // changes them.
    buildRows();
    loadFormNames();
    switch (m_mode) {
    case Mode::create:
        setupCreate();
        loadSupervisor();
        break;
    case Mode::huiban:
        fillDetail();
        setupHuiban();
        break;
    case Mode::detail:
        fillDetail();
        lockDetail();
        break;
    }
    // A single reload after the mode set-up shows the final set of rows.
    formMaker()->reload();
    // Every keyboard frame change recomputes the lift; a notification whose end frame does not
    // convert to a rectangle is ignored.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, ui::KeyboardNotifications::WillChangeFrame, [this](const platform::Notification& n) {
            const QVariant frame = n.userInfo.value(ui::KeyboardNotifications::FrameEndKey);
            if (frame.canConvert<QRect>())
                keyboardFrameChanged(frame.toRect());
        });
}

void PaicheShenqingViewController::buildRows()
{
    m_companyRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20);
    m_statusRow = formrows::value(QStringLiteral("处理进度"));

    const auto area = [](const QString& title) {
        auto row = std::make_shared<TextViewRow>();
        row->title = title;
        row->text = QString();
        row->textDisabledColor = colors::black;
        return row;
    };
    m_reasonRow = area(QStringLiteral("申请事由"));
    m_passengersRow = area(QStringLiteral("乘车人员"));
    m_mattersRow = area(QStringLiteral("交办事项"));

    // The times come only from the wheels: a typed time could not be read by the checks.
    const auto timeRow = [this](const QString& title, void (PaicheShenqingViewController::*pick)()) {
        auto row = std::make_shared<PickFieldRow>();
        row->title = title;
        row->placeholder = QStringLiteral("请选择时间");
        row->textDisabledColor = colors::black;
        // The member pointer picks which opener a tap calls, so both time rows share this builder.
        row->onSelected = [this, pick](RowMaker&) { (this->*pick)(); };
        return row;
    };
    m_startRow = timeRow(QStringLiteral("开始时间"), &PaicheShenqingViewController::selectstartdatetime);
    m_endRow = timeRow(QStringLiteral("结束时间"), &PaicheShenqingViewController::selectenddatetime);

    const auto field = [](const QString& title, const QString& placeholder) {
        auto row = std::make_shared<TextFieldRow>();
        row->title = title;
        row->placeholder = placeholder;
        row->textDisabledColor = colors::black;
        return row;
    };
    m_wayRow = std::make_shared<CheckButtonRow>();
    m_wayRow->title = QStringLiteral("派车方式");
    m_jierenAddressRow = field(QStringLiteral("接人地点"), QStringLiteral("请输入接人地点"));
    m_songrenAddressRow = field(QStringLiteral("送人地点"), QStringLiteral("请输入送人地点"));
    // The driver and plate have no placeholder, since no new form shows them.
    m_driverRow = field(QStringLiteral("驾驶员"), QString());
    m_plateRow = field(QStringLiteral("车号"), QString());
    m_bingcheRow = std::make_shared<CheckButtonRow>();

    // Ruled along the whole width, as the value rows and the areas are.
    const auto ruled = [](auto& row) { row->cellSetup([](auto& cell) { cell.setSeparatorInset(QMarginsF(0, 0, 0, 0)); }); };
    ruled(m_startRow);
    ruled(m_endRow);
    ruled(m_wayRow);
    for (const auto& row : {m_jierenAddressRow, m_songrenAddressRow, m_driverRow, m_plateRow})
        ruled(row);
    ruled(m_bingcheRow);

    m_reviewers.row()->title = QStringLiteral("复核人员");
    // The order listed here is the order shown; the set-ups and answers later only remove rows
    // from this section.
    m_section = std::make_shared<SectionMaker>(
        SectionMaker{m_companyRow, m_formNameRow, m_statusRow, m_reasonRow, m_startRow, m_endRow, m_wayRow,
                     m_jierenAddressRow, m_songrenAddressRow, m_passengersRow, m_mattersRow, m_driverRow, m_plateRow,
                     m_bingcheRow, m_reviewers.row()});
    formMaker()->append(m_section);
}

void PaicheShenqingViewController::setupCreate()
{
    // The driver, the plate and the car-pool mark are the dispatcher's to fill in.
    m_section->remove(std::vector<RowMakerPtr>{m_driverRow, m_plateRow, m_bingcheRow});
    setUpCheckGroup(*m_wayRow, {kJieren, kSongren}, {}, true);
    // Each entry ties an area row to the LimitedTextArea member that enforces its limit, to its
    // placeholder and to the mark it sets on editing: "1" reason, "2" passengers, "3" matters.
    const std::tuple<std::shared_ptr<TextViewRow>, std::unique_ptr<LimitedTextArea<TextViewCell>>*, const char*,
                     const char*>
        areas[] = {{m_reasonRow, &m_reason, "请输入申请事由", "1"},
                   {m_passengersRow, &m_passengers, "请输入乘车人员", "2"},
                   {m_mattersRow, &m_matters, "请输入交办事项", "3"}};
    for (const auto& [row, area, placeholder, which] : areas) {
        *area = makeFormTextArea<TextViewCell>(row, kAreaLimit, QString::fromUtf8(placeholder), this);
        (*area)->setLimitMessage(kTextAreaLimitMessage);
        // The vehicle's areas are built by hand: Return ends editing, and past the limit the new
        // text goes at the end.
        (*area)->setRules(TextAreaRules::handMade);
        watchArea(*row, QString::fromUtf8(which));
    }
    // The footer's button runs saveAndSend.
    addSendFooter(*m_section, [this] { saveAndSend(); });
}

void PaicheShenqingViewController::setupHuiban()
{
    // The reason, the ways and the places stay as filed; the passengers and the matters keep
    // their limit without a counter, and the times, the driver and the plate stay open.
    for (TextViewRow* row : {m_reasonRow.get(), m_passengersRow.get(), m_mattersRow.get()})
        row->titleDisabledColor = std::nullopt;
    // The reason is locked and grows to show its whole filed text.
    m_reasonRow->setEnabled(false);
    showWholeText(*m_reasonRow);
    for (TextFieldRow* row : {m_jierenAddressRow.get(), m_songrenAddressRow.get()}) {
        row->titleDisabledColor = std::nullopt;
        row->setEnabled(false);
    }
    const std::tuple<std::shared_ptr<TextViewRow>, std::unique_ptr<LimitedTextArea<TextViewCell>>*, const char*>
        areas[] = {{m_passengersRow, &m_passengers, "2"}, {m_mattersRow, &m_matters, "3"}};
    // Unlike in a new form, these areas get no placeholder and no hand-made rules, but watchArea
    // still sets marks "2" and "3" so the keyboard lift follows them.
    for (const auto& [row, area, which] : areas) {
        *area = std::make_unique<LimitedTextArea<TextViewCell>>(row, kAreaLimit, this);
        (*area)->setCounterShown(false);
        watchArea(*row, QString::fromUtf8(which));
    }

    // What takes input wears the thin rounded border of the new form's areas; what stays as
    // filed looks as it does in a shown form.
    for (TextViewRow* row : {m_passengersRow.get(), m_mattersRow.get()})
        row->cellUpdate([](TextViewCell& cell) { cell.textViewView()->setBorder(0.5, colors::textAreaBorder, 5); });
    for (PickFieldRow* row : {m_startRow.get(), m_endRow.get()})
        row->cellUpdate([](TextFieldButtonCell& cell) { cell.textField()->setBorderStyle(ui::TextField::BorderStyle::RoundedRect); });
    for (TextFieldRow* row : {m_driverRow.get(), m_plateRow.get()})
        row->cellUpdate([](TextFieldCell& cell) { cell.textField()->setBorderStyle(ui::TextField::BorderStyle::RoundedRect); });
}

void PaicheShenqingViewController::fillDetail()
{
    // A missing record falls back to a default PaicheData, so each field reads as empty rather
    // than the screen failing.
    const PaicheData r = paichedetailmodel.value_or(PaicheData{});
    m_statusRow->subTitle = formtext::orEmpty(r.frmstate);
    m_reasonRow->text = formtext::orEmpty(r.reasons);
    // A listed form shows its times as "date hour : minute", unlike the "yyyy/MM/dd HH:mm" text a
    // picked time writes.
    m_startRow->text = detailTime(r.lyr, r.s, r.f);
    m_endRow->text = detailTime(r.lyr2, r.s2, r.f2);
    m_jierenAddressRow->text = formtext::orEmpty(r.where1);
    m_songrenAddressRow->text = formtext::orEmpty(r.where2);
    // Each of these rows joins two server fields with no separator, e.g. "A" and "B" give "AB".
    m_passengersRow->text = formtext::orEmpty(r.name2) + formtext::orEmpty(r.name3);
    m_mattersRow->text = formtext::orEmpty(r.others) + formtext::orEmpty(r.others2);
    m_driverRow->text = formtext::orEmpty(r.name);
    m_plateRow->text = formtext::orEmpty(r.numbel);

    // Only the ways taken show, ticked; a form without one shows no way row, and a car not
    // shared no car-pool box. Neither takes a tap.
    const QString jieren = formtext::orEmpty(r.jieren);
    QStringList ways;
    if (jieren.contains(QStringLiteral("接人")))
        ways << kJieren;
    if (jieren.contains(QStringLiteral("送人")))
        ways << kSongren;
    if (ways.isEmpty())
        m_section->remove(m_wayRow.get());
    else
        setUpCheckGroup(*m_wayRow, ways, {}, false);
    // A '1' anywhere in the type marks a shared car, e.g. "1" or "01".
    if (formtext::orEmpty(r.type).contains(u'1'))
        setUpCheckGroup(*m_bingcheRow, {QStringLiteral(" 并车")}, {}, false);
    else
        m_section->remove(m_bingcheRow.get());
    // This also covers a row just removed from the section, which its shared member pointer keeps
    // alive.
    for (CheckButtonRow* row : {m_wayRow.get(), m_bingcheRow.get()}) {
        row->titleDisabledColor = std::nullopt;
        row->setEnabled(false);
    }

    // Reviewers are made read-only and dropped from every listed form, huiban and detail alike.
    m_reviewers.setReadOnly(true);
    m_section->remove(m_reviewers.row().get());
}

void PaicheShenqingViewController::lockDetail()
{
    // Read-only, with titles in their usual colour.
    const auto lock = [](auto& row) {
        row.titleDisabledColor = std::nullopt;
        row.setEnabled(false);
    };
    // The areas hold the server's texts (two of them joined), of any length: each row grows
    // with its text.
    for (TextViewRow* row : {m_reasonRow.get(), m_passengersRow.get(), m_mattersRow.get()}) {
        lock(*row);
        showWholeText(*row);
    }
    for (PickFieldRow* row : {m_startRow.get(), m_endRow.get()})
        lock(*row);
    for (TextFieldRow* row : {m_jierenAddressRow.get(), m_songrenAddressRow.get(), m_driverRow.get(), m_plateRow.get()})
        lock(*row);
}

// A missing form name closes the screen with an alert before either heading is touched; otherwise
// both headings are retitled and redrawn.
void PaicheShenqingViewController::formNamesArrived(const CompanyFormNameModel&)
{
    // The form's own name is as necessary as the company's.
    if (frmname().isEmpty())
        return presentClosingAlert(kNoCompanyMessage);
    m_companyRow->title = companyname();
    m_companyRow->update();
    m_formNameRow->title = frmname();
    m_formNameRow->update();
}

void PaicheShenqingViewController::supervisorArrived(bool applicantIsSupervisor)
{
    // A supervisor files without reviewers: the row goes, and whatever was picked with it. This
    // form collapses the row rather than leaving the blank band the field hides itself behind.
    if (!applicantIsSupervisor)
        return;
    m_reviewers.applicantIsSupervisor();
    // The row is removed only while it is still in the section, so a repeated answer does not
    // remove it twice.
    if (m_section->indexOf(m_reviewers.row().get()) >= 0)
        formMaker()->removeUpdate(std::vector<RowMakerPtr>{m_reviewers.row()});
}

// ---- text areas and the keyboard ----

void PaicheShenqingViewController::watchArea(TextViewRow& row, const QString& which)
{
    // Works on the row's cell, wrapping hooks of the text view that cell holds.
    row.cellUpdate([this, which](TextViewCell& cell) {
        ui::TextView* view = cell.textViewView();
        // Starting to edit marks this area as the one the keyboard lift follows; editing is always
        // allowed.
        view->shouldBeginEditing = [this, which](ui::TextView*) {
            m_jiaodian = which;
            return true;
        };
        // Return puts the area away, and nothing stays lifted for it. A move straight to another
        // area keeps the mark that area has just set, so the lift follows it.
        auto change = view->shouldChangeText;
        view->shouldChangeText = [this, change](ui::TextView* v, ui::TextRange range, const QString& replacement) {
            // Only a lone newline (Return) clears the mark; whether the newline is inserted is
            // still up to the wrapped hook.
            if (replacement == QLatin1String("\n"))
                m_jiaodian.clear();
            return change ? change(v, range, replacement) : true;
        };
    });
}

void PaicheShenqingViewController::keyboardFrameChanged(const QRect& frame)
{
    // Only marks "2" and "3" name a row; the reason area's "1" and no mark give none, and the lift
    // goes back to zero.
    const TextViewRow* row = m_jiaodian == QLatin1String("2")   ? m_passengersRow.get()
                             : m_jiaodian == QLatin1String("3") ? m_mattersRow.get()
                                                                : nullptr;
    // Without a loaded view, a cell or a window there is nothing to measure, so the lift is reset.
    if (!row || !isViewLoaded() || !row->hasCell() || !view()->window())
        return setContentLift(0);
    // The row's top as it stands without any lift, against the keyboard's top (window points).
    QWidget* cell = const_cast<TextViewRow*>(row)->cell();
    // Adding back the current lift, which is 0 or negative, gives the unlifted top: a cell at y
    // 500 under a lift of -100 stands at 600.
    const double top = view()->window()->mapFromGlobal(cell->mapToGlobal(QPoint(0, 0))).y() - contentLift();
    const double bottom = top + kLiftRowHeight;
    // The lift is the overlap, negated: top 600 gives bottom 690, and a keyboard top of 400 gives
    // 400 - 690 = -290; a bottom at or above the keyboard's top gives 0.
    setContentLift(bottom > frame.top() ? frame.top() - bottom : 0);
}

void PaicheShenqingViewController::dismissKeyboard()
{
    // Clearing the mark first means a frame change raised while editing ends finds no row and
    // leaves the lift at zero.
    m_jiaodian.clear();
    endFormEditing();
    setContentLift(0);
}

void PaicheShenqingViewController::touchesBegan(const ui::Touch&)
{
    dismissKeyboard();
}

// ---- ways ----

void PaicheShenqingViewController::checkButton() { toggleWay(0); }
void PaicheShenqingViewController::checkButtons() { toggleWay(1); }

// Index 0 is the first button (接人 as set up in setupCreate) and 1 the second; outside a new form,
// or past the last button, nothing toggles.
void PaicheShenqingViewController::toggleWay(int index)
{
    CheckGroupView* group = m_wayRow->cell()->checkGroupView();
    if (m_mode == Mode::create && index < int(group->butAry.size()))
        group->toggleButton(group->butAry[size_t(index)]);
}

// ---- times ----

void PaicheShenqingViewController::selectstartdatetime()
{
    // m_flag tells applyPickedDate which row the answer goes to, and it stays set until the next
    // opener changes it.
    m_flag = QStringLiteral("1");
    showDateTimePicker();
}

void PaicheShenqingViewController::selectenddatetime()
{
    m_flag = QStringLiteral("2");
    showDateTimePicker();
}

void PaicheShenqingViewController::showDateTimePicker()
{
    // A detail form or a send in progress opens no sheet; huiban does, since its times stay open.
    if (m_mode == Mode::detail || isSending())
        return;
    endFormEditing();
    const int year = formdate::today().year();
    auto* sheet = new ui::DateTimePickerSheet;
    // The range runs from the first minute of this year to the last minute of next year: today in
    // year Y gives Y/01/01 00:00 to Y+1/12/31 23:59.
    sheet->setBounds(QDateTime(QDate(year, 1, 1), QTime(0, 0)), QDateTime(QDate(year + 1, 12, 31), QTime(23, 59)));
    const QString shown = m_flag == QLatin1String("1") ? startText() : endText();
    // The sheet opens on the row's current time, or on now when the row is empty or does not
    // parse.
    sheet->setDateTime(formdate::parseDateTime(shown).value_or(formdate::now()));
    // The answer goes through applyPickedDate, which reads m_flag when the answer arrives.
    sheet->onResult = platform::bound(this, [this](const ui::DateComponents& c) { applyPickedDate(c); });
    // m_picker is a QPointer, so it reads null once the sheet is destroyed.
    m_picker = sheet;
    sheet->show(this);
}

void PaicheShenqingViewController::applyPickedDate(const std::optional<ui::DateComponents>& components)
{
    if (!components)
        return;
    const ui::DateComponents& c = *components;
    platform::log::info(QStringLiteral("dateComponents = ") + describe(c));
    // Missing components become zero, e.g. month 3, day 7, hour 9, minute 5 in year Y give
    // "Y/03/07 09:05", and an absent month gives "00".
    const QString text = QString::number(c.year.value_or(0)) + u'/' + twoDigits(c.month.value_or(0)) + u'/'
                         + twoDigits(c.day.value_or(0)) + u' ' + twoDigits(c.hour.value_or(0)) + u':'
                         + twoDigits(c.minute.value_or(0));
    // A flag other than "1" or "2" writes nothing.
    if (m_flag == QLatin1String("1"))
        m_startRow->setValue(text);
    else if (m_flag == QLatin1String("2"))
        m_endRow->setValue(text);
}

// ---- checks and sending ----

void PaicheShenqingViewController::saveAndSend()
{
    // Only a new form sends, and not again while a send is running.
    if (formType() != FormType::create || isSending())
        return;
    std::optional<QString> problem;
    // The checks run in order and only the first failure is shown; the time check fails on equal
    // times as well as reversed ones.
    if (reasonText().isEmpty()) {
        problem = QStringLiteral("申请事由不能为空");
    } else if (startText().isEmpty() || endText().isEmpty()) {
        problem = QStringLiteral("派车时间不能为空");
    } else if (const auto order = formdate::compareDateTimes(startText(), endText()); !order || *order >= 0) {
        // A time that does not read cannot be shown to come first.
        problem = QStringLiteral("开始时间必须小于结束时间");
    } else if (!jierenChecked() && !songrenChecked()) {
        problem = QStringLiteral("派车方式不能为空");
    } else if (jierenAddress().isEmpty() || songrenAddress().isEmpty()) {
        // Both places are required even when only one way is ticked.
        problem = QStringLiteral("派车地点不能为空");
    } else if (passengersText().isEmpty()) {
        problem = QStringLiteral("乘车人员不能为空");
    } else {
        // The reviewers' check comes last; when it returns none the form goes on to confirmation.
        problem = m_reviewers.problem(zhuguan(), sessionUsername());
    }
    if (problem)
        return showToast(this, *problem);
    // Sending waits for the user's confirmation.
    confirmSaveAndSend([this] { submitPaiche(); });
}

void PaicheShenqingViewController::submitPaiche()
{
    // Values taken from the session form the base, and each form field is then set from its row.
    PaicheCreateValues values = PaicheCreateValues::fromSession();
    values.reasons = reasonText();
    values.jieren = jierenText();
    // saveAndSend only gets here after compareDateTimes has read both times, so the parts are
    // expected to be filled.
    const TimeParts start = timeParts(startText());
    const TimeParts end = timeParts(endText());
    values.lyr = start.date;
    values.s = start.hour;
    values.f = start.minute;
    values.lyr2 = end.date;
    values.s2 = end.hour;
    values.f2 = end.minute;
    // The pick-up place is sent as `where`, while fillDetail reads it back from `where1`.
    values.where = jierenAddress();
    values.where2 = songrenAddress();
    values.name2 = passengersText();
    values.deptflow = reviewersText();
    values.others = mattersText();
    // An applicant who is a unit supervisor posts to the supervisor path.
    const QString path = isUnitSupervisorApplicant() ? kPaicheSupervisorCreatePath : kPaicheCreatePath;
    beginCreate();
    // The success handler shows the opening message; the vehicle reply is turned into the shared
    // create reply before it is passed on.
    auto filed = createSuccess({QStringLiteral("派车单开立成功"), std::nullopt});
    createPaiche(values, path, [filed](const PaicheReturnDataModel& reply) { filed(reply.asCreateReply()); },
                 createFailure());
}

} // namespace app
