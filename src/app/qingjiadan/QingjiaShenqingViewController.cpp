/*
 * Drives the leave and official-outing form in two modes. In create mode the user fills up to six
 * leave lines, asks the server for their hours, then saves and sends. In detail mode a listed
 * record's comma-joined fields are split across the lines and everything is read-only. buildRows
 * makes every row once, then setupCreateVariant or setupDetail adapts them. Every line edit goes
 * through lineInputsChanged, which clears that line's hours and the total and invalidates
 * m_hoursStamp, so a late calculation reply is dropped. The values that collectLeaveLines stores
 * are the ones submitLeaveForm sends.
 */
#include "app/qingjiadan/QingjiaShenqingViewController.h"

#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/ButtonBarRow.h"
#include "app/formmakers/CheckBoxRow.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelButtonRows.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/ListPick.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/TextViewScanRow.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

namespace app {

namespace {

const QStringList kOrdinals = {QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("第三行"),
                               QStringLiteral("第四行"), QStringLiteral("第五行"), QStringLiteral("第六行")};

// The choices in the type picker. The chosen text becomes the line's type unchanged and is sent as
// it is.
const QStringList kLeaveTypes = {
    QStringLiteral("公休"), QStringLiteral("娩假"), QStringLiteral("旷职"), QStringLiteral("婚假"),
    QStringLiteral("工伤"), QStringLiteral("丧假"), QStringLiteral("年休假"), QStringLiteral("轮休"),
    QStringLiteral("事假"), QStringLiteral("代休"), QStringLiteral("公假"), QStringLiteral("病假"),
    QStringLiteral("护理假"), QStringLiteral("探亲假"), QStringLiteral("特别假"), QStringLiteral("疫情假"),
    QStringLiteral("育儿假"), QStringLiteral("补休")};

const QStringList kLeaveReasons = {QStringLiteral("加班代休"), QStringLiteral("家事"), QStringLiteral("娩假"),
                                   QStringLiteral("身体不适"), QStringLiteral("私事处理"), QStringLiteral("住院")};

// The fixed type of an outing's first line.
const QString kOuting = QStringLiteral("公出");

} // namespace

QingjiaShenqingViewController::QingjiaShenqingViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("qingjiadan"), ui::TableView::Style::Plain, parent)
{
    // The server's answer to an agent pick is read as a leave record.
    m_agent.decodeReplyAs<QingjiaData>();
}

QingjiaShenqingViewController::~QingjiaShenqingViewController() = default;

// ---- values read from the rows ----

QString QingjiaShenqingViewController::lineStartText(int i) const { return formtext::shownValue(*m_lines[size_t(i)].start); }
QString QingjiaShenqingViewController::lineEndText(int i) const { return formtext::shownValue(*m_lines[size_t(i)].end); }
QString QingjiaShenqingViewController::lineTypeText(int i) const { return formtext::shownValue(*m_lines[size_t(i)].type); }
QString QingjiaShenqingViewController::lineHoursText(int i) const { return formtext::typedValue(*m_lines[size_t(i)].hours); }
QString QingjiaShenqingViewController::hourstotalText() const { return formtext::typedValue(*m_hourstotalRow); }
// An absent reason reads as empty, which cundangsongqian rejects.
QString QingjiaShenqingViewController::reasonText() const { return m_reasonRow->text.value_or(QString()); }
QString QingjiaShenqingViewController::agentText() const { return m_agent.name(); }
QString QingjiaShenqingViewController::reviewersText() const { return m_reviewers.text(); }
bool QingjiaShenqingViewController::cancelAbsenceChecked() const { return m_xiaojiaRow->checked; }

// ---- set-up ----

void QingjiaShenqingViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    if (qingjiadetailmodel && qingjiadetailmodel->frmno)
        setTitle(*qingjiadetailmodel->frmno);
    else
        setTitle(formmain == QLatin1String("0") ? QStringLiteral("填写请假单") : QStringLiteral("填写公出单"));
    // The rows must exist before either setup runs, since both setups edit them. reload comes last
    // so the final set of sections is shown.
    buildRows();
    loadFormNames();
    if (formType() == FormType::create) {
        setupCreateVariant();
        loadSupervisor();
    } else {
        setupDetail();
    }
    formMaker()->reload();
}

std::shared_ptr<LabelButtonRow> QingjiaShenqingViewController::makePickRow(const QString& title, int tag)
{
    auto row = std::make_shared<LabelButtonRow>();
    row->title = title;
    row->subTitle = QString();
    const auto pick = [this, tag] { selectdate(tag); };
    row->onSelected = [pick](RowMaker&) { pick(); };
    row->setOnRightButtonClick(pick);
    row->cellUpdate([tag](LabelButtonCell& cell) {
        ui::Button* button = cell.rightButton();
        button->setTitle(QStringLiteral("▾"));
        button->setTitleColor(colors::link);
        button->setTag(tag);
    });
    return row;
}

void QingjiaShenqingViewController::buildRows()
{
    m_companyRow = std::make_shared<LabelRow>();
    m_companyRow->title = QStringLiteral("公司");
    m_frmnameRow = std::make_shared<LabelRow>();
    m_frmnameRow->title = QStringLiteral("表单");
    m_frmstateRow = std::make_shared<LabelRow>();
    m_frmstateRow->title = QStringLiteral("状态");
    m_headSection = std::make_shared<SectionMaker>(SectionMaker{m_companyRow, m_frmnameRow});
    formMaker()->append(m_headSection);

    for (int i = 0; i < kMaxLines; ++i) {
        LeaveLine& line = m_lines[size_t(i)];
        const int n = i + 1;
        const QString prefix = i == 0 ? QString() : kOrdinals[i].left(2) + QStringLiteral(" ");
        line.start = makePickRow(prefix + QStringLiteral("开始时间"), 50 + n);
        line.end = makePickRow(prefix + QStringLiteral("结束时间"), 60 + n);
        line.type = makePickRow(prefix + QStringLiteral("请假类型"), 70 + n);
        line.hours = std::make_shared<TextFieldRow>();
        line.hours->title = prefix + QStringLiteral("请假时数");
        line.hours->placeholder = QStringLiteral("点击计算时数");
        line.hours->textDisabledColor = colors::black;
        line.hours->cellUpdate([](TextFieldCell& cell) {
            cell.textField()->setKeyboardKind(ui::KeyboardKind::DecimalPad);
        });
        line.section = std::make_shared<SectionMaker>(SectionMaker{line.start, line.end, line.type, line.hours});
    }
    formMaker()->append(m_lines[0].section);

    // Only one of the two bars goes into m_barSection, chosen by setupCreateVariant. In detail
    // mode m_barSection is never inserted, so neither bar shows.
    m_leaveBar = std::make_shared<ButtonBarRow>(
        QStringList{QStringLiteral("增加"), QStringLiteral("删除"), QStringLiteral("计算时数")});
    // 增加 adds a line, 删除 drops the last one, and 计算时数 asks the server for hours.
    m_leaveBar->onTap(0, [this] { changetimelineAction(false); });
    m_leaveBar->onTap(1, [this] { changetimelineAction(true); });
    m_leaveBar->onTap(2, [this] { jisuanshishu(); });
    m_outingBar = std::make_shared<ButtonBarRow>(QStringList{QStringLiteral("计算时数")});
    m_outingBar->onTap(0, [this] { jisuanshishu(); });
    m_barSection = std::make_shared<SectionMaker>();

    m_hourstotalRow = std::make_shared<TextFieldRow>();
    m_hourstotalRow->title = QStringLiteral("请假总时数");
    m_hourstotalRow->textDisabledColor = colors::black;
    m_hourstotalRow->cellUpdate([](TextFieldCell& cell) {
        cell.textField()->setKeyboardKind(ui::KeyboardKind::DecimalPad);
    });

    m_reasonRow = std::make_shared<TextViewScanRow>();
    m_reasonRow->title = QStringLiteral("请假事由");
    m_reasonRow->textDisabledColor = colors::black;
    m_reasonRow->setOnRightButtonClick([this] { setreason(); });
    m_reasonRow->cellUpdate([](TextViewScanCell& cell) {
        cell.rightButton()->setTitle(QStringLiteral("▾"));
        cell.rightButton()->setTitleColor(colors::link);
    });
    // The reason row is tied to kReasonLimit. Its counter stays hidden unless setupCreateVariant
    // turns it on, so detail mode shows no counter.
    m_reason = std::make_unique<LimitedTextArea<TextViewScanCell>>(m_reasonRow, kReasonLimit, this);
    m_reason->setCounterShown(false);

    m_xiaojiaRow = std::make_shared<CheckBoxRow>(QStringLiteral("销假"));

    m_sendBar = std::make_shared<ButtonBarRow>(QStringList{QStringLiteral("存档送签")});
    m_sendBar->onTap(0, [this] { cundangsongqian(); });

    // The agent and reviewer helpers supply their own rows. The order here is the order on screen.
    m_tailSection = std::make_shared<SectionMaker>(
        SectionMaker{m_hourstotalRow, m_reasonRow, m_xiaojiaRow, m_agent.row(), m_reviewers.row(), m_sendBar});
    formMaker()->append(m_tailSection);
}

void QingjiaShenqingViewController::setupCreateVariant()
{
    m_reasonRow->placeholder = QStringLiteral("请输入或挑选事由");
    m_reason->setCounterShown(true);
    const bool outing = formmain != QLatin1String("0");
    m_frmnameRow->subTitle = outing ? QStringLiteral("公出单") : QStringLiteral("请假单");
    if (outing) {
        // The outing's first type is fixed to 公出 and disabled. selectdate also refuses tag 71 for
        // an outing, so the type cannot be changed.
        m_lines[0].type->subTitle = kOuting;
        m_lines[0].type->cellUpdate([](LabelButtonCell& cell) { cell.rightButton()->hide(); });
        m_lines[0].type->subTitleDisabledColor = colors::black;
        m_lines[0].type->titleDisabledColor = std::nullopt;
        m_lines[0].type->setEnabled(false);
        setReasonTitle(QStringLiteral("公出事由"));
        m_reasonRow->cellUpdate([](TextViewScanCell& cell) { cell.rightButton()->hide(); });
        m_barSection->append(m_outingBar);
    } else {
        m_barSection->append(m_leaveBar);
    }
    // Inserting at the tail section's index puts the bar after the line sections and before the
    // total. showLines inserts the line sections ahead of it.
    formMaker()->insert({m_barSection}, formMaker()->indexOf(m_tailSection.get()));
    addBusyButton(m_sendBar->button(0));
    if (outing) {
        addBusyButton(m_outingBar->button(0));
    } else {
        for (int i = 0; i < 3; ++i)
            addBusyButton(m_leaveBar->button(i));
    }
}

void QingjiaShenqingViewController::setupDetail()
{
    // A missing record shows as an empty one: every text is empty, one line shows, and the form is
    // named 公出单 because form is not "frmMain".
    const QingjiaData record = qingjiadetailmodel.value_or(QingjiaData{});
    const bool leave = record.form == QLatin1String("frmMain");
    m_frmnameRow->subTitle = leave ? QStringLiteral("请假单") : QStringLiteral("公出单");
    if (!leave)
        setReasonTitle(QStringLiteral("公出事由"));
    // Only detail mode shows the state row.
    m_headSection->append(m_frmstateRow);
    using formtext::commaParts;
    using formtext::partOr;
    m_frmstateRow->subTitle = formtext::orEmpty(record.frmstate);
    m_agent.row()->text = formtext::orEmpty(record.agentman);
    m_hourstotalRow->text = formtext::orEmpty(record.totalresthours);
    m_reasonRow->text = formtext::orEmpty(record.daysdescription);

    const QStringList fdate = commaParts(record.fdate), ftime = commaParts(record.ftime),
                      tdate = commaParts(record.tdate), ttime = commaParts(record.ttime),
                      types = commaParts(record.type), hours = commaParts(record.hours);
    // The line count comes from the fdate pieces alone. The other fields are read piece by piece
    // at the same position.
    const int count = int(fdate.size());
    for (int k = 0; k < std::min(count, kMaxLines); ++k) {
        LeaveLine& line = m_lines[size_t(k)];
        line.start->subTitle = partOr(fdate, k) + QStringLiteral(" ") + partOr(ftime, k);
        line.end->subTitle = partOr(tdate, k) + QStringLiteral(" ") + partOr(ttime, k);
        line.type->subTitle = partOr(types, k);
        line.hours->text = partOr(hours, k);
    }
    // Up to six lines show; a record of more lines than a form can hold shows only the first.
    showLines(count >= 1 && count <= kMaxLines ? count : 1);

    // Read-only: no pick buttons, no typing, and no reviewer or send rows.
    for (LeaveLine& line : m_lines) {
        // All six lines are locked, shown or not, so a line that appears later is never editable.
        for (const auto& row : {line.start, line.end, line.type}) {
            row->subTitleDisabledColor = colors::black;
            row->titleDisabledColor = std::nullopt;
            row->cellUpdate([](LabelButtonCell& cell) { cell.rightButton()->hide(); });
            row->setEnabled(false);
        }
        line.hours->titleDisabledColor = std::nullopt;
        line.hours->setEnabled(false);
    }
    m_hourstotalRow->titleDisabledColor = std::nullopt;
    m_agent.row()->titleDisabledColor = std::nullopt;
    m_reasonRow->titleDisabledColor = std::nullopt;
    m_hourstotalRow->setEnabled(false);
    m_agent.setReadOnly(true);
    m_reviewers.setReadOnly(true);
    m_agent.row()->setEnabled(false);
    m_agent.row()->cellUpdate([](TextFieldButtonCell& cell) { cell.rightButton()->hide(); });
    m_reasonRow->setEnabled(false);
    m_reasonRow->cellUpdate([](TextViewScanCell& cell) { cell.rightButton()->hide(); });
    showWholeText(*m_reasonRow);
    // The 销假 row stays, checked and locked, only when cancelabsence is "1". Otherwise it is taken
    // out of the section.
    if (record.cancelabsence == QLatin1String("1")) {
        m_xiaojiaRow->checked = true;
        m_xiaojiaRow->setEnabled(false);
    } else {
        m_tailSection->remove(m_xiaojiaRow.get());
    }
    m_tailSection->remove(m_reviewers.row().get());
    m_tailSection->remove(m_sendBar.get());
}

void QingjiaShenqingViewController::formNamesArrived(const CompanyFormNameModel&)
{
    // The reply's contents are not read. companyname() supplies the text once the names have
    // arrived.
    m_companyRow->subTitle = companyname();
    m_companyRow->update();
}

void QingjiaShenqingViewController::supervisorArrived(bool applicantIsSupervisor)
{
    // A supervisor files without reviewers: the reviewer row goes, and with it whatever was
    // picked while the reply was on its way. This form closes the gap (its row collapses)
    // rather than leaving the blank band the field hides itself behind.
    if (!applicantIsSupervisor)
        return;
    // The row is removed only while it is still in the section. A detail form, which has already
    // dropped it, or a repeated reply changes nothing further.
    m_reviewers.applicantIsSupervisor();
    if (m_tailSection->indexOf(m_reviewers.row().get()) >= 0)
        formMaker()->removeUpdate(std::vector<RowMakerPtr>{m_reviewers.row()});
}


void QingjiaShenqingViewController::dismissKeyboard()
{
    endFormEditing();
}

// ---- lines ----

void QingjiaShenqingViewController::showLines(int count)
{
    const int tail = formMaker()->indexOf(m_lines[0].section.get());
    for (int i = 1; i < kMaxLines; ++i) {
        const bool shown = formMaker()->indexOf(m_lines[size_t(i)].section.get()) >= 0;
        const bool wanted = i < count;
        if (wanted && !shown)
            formMaker()->insertUpdate({m_lines[size_t(i)].section}, tail + i);
        else if (!wanted && shown)
            formMaker()->removeUpdate(std::vector<SectionMakerPtr>{m_lines[size_t(i)].section});
    }
}

// m_steppervalued is the number of lines in use. Removing stops at one line and adding stops at
// kMaxLines, so out-of-range taps do nothing.
void QingjiaShenqingViewController::changetimelineAction(bool remove)
{
    const int n = m_steppervalued;
    if (remove) {
        if (n <= 1)
            return;
        LeaveLine& line = m_lines[size_t(n - 1)];
        // Only the shown texts are emptied; the picked dates and times stay unused until the
        // line's fields are picked again.
        line.start->subTitle = QString();
        line.end->subTitle = QString();
        line.type->subTitle = QString();
        line.hours->text = QString();
        for (RowMaker* row : {static_cast<RowMaker*>(line.start.get()), static_cast<RowMaker*>(line.end.get()),
                              static_cast<RowMaker*>(line.type.get()), static_cast<RowMaker*>(line.hours.get())})
            row->update();
        m_steppervalued = n - 1;
        // Index n-1 is the line just removed. Its hours are already empty, but the call also
        // clears the total and invalidates any pending hour reply.
        lineInputsChanged(n - 1);
    } else {
        if (n >= kMaxLines)
            return;
        m_steppervalued = n + 1;
        // Index n is the newly shown line.
        lineInputsChanged(n);
    }
    showLines(m_steppervalued);
}

void QingjiaShenqingViewController::lineInputsChanged(int index)
{
    // Clearing the total and advancing the stamp means any reply still on its way for the old
    // inputs is ignored. A send then needs a fresh calculation, because it rejects empty hours.
    setLineHours(index, QString());
    setHourstotal(QString());
    m_hoursStamp.invalidate();
}

void QingjiaShenqingViewController::setLineHours(int index, const QString& hours)
{
    auto& row = m_lines[size_t(index)].hours;
    row->text = hours;
    row->update();
}

void QingjiaShenqingViewController::setHourstotal(const QString& total)
{
    m_hourstotalRow->text = total;
    m_hourstotalRow->update();
}

std::optional<std::pair<int, bool>> QingjiaShenqingViewController::flagTarget() const
{
    if (m_flag.size() != 2)
        return std::nullopt;
    const int line = m_flag[0].digitValue();
    const QChar which = m_flag[1];
    if (line < 0 || line >= kMaxLines || (which != QLatin1Char('1') && which != QLatin1Char('2')))
        return std::nullopt;
    return std::make_pair(line, which == QLatin1Char('1'));
}

void QingjiaShenqingViewController::selectdate(int tag)
{
    if (formType() != FormType::create)
        return;
    // Tag 51 sets m_flag to "01" and tag 63 sets it to "22".
    if (tag >= 51 && tag <= 56) {
        m_flag = QString::number(tag - 51) + QLatin1Char('1');
        showLeaveDatePicker();
    } else if (tag >= 61 && tag <= 66) {
        m_flag = QString::number(tag - 61) + QLatin1Char('2');
        showLeaveDatePicker();
    } else if (tag >= 71 && tag <= 76) {
        if (tag == 71 && formmain != QLatin1String("0"))
            return;   // an outing's line keeps its fixed type
        // m_typeflag is "0" followed by the 1-based line, so tag 73 gives "03". It is always two
        // characters because tag minus 70 runs from 1 to 6.
        m_typeflag = QStringLiteral("0") + QString::number(tag - 70);
        showLeaveTypePicker();
    }
}

void QingjiaShenqingViewController::showLeaveDatePicker()
{
    m_stringPicker = nullptr;
    const QDate today = formdate::today();
    // Dates run from today to the last day of next year. m_pick reports either a full moment or a
    // cancelled time, together with the date chosen so far.
    m_pick.begin(this, today, QDate(today.year() + 1, 12, 31),
                 [this](const DateTimePick::Moment& moment) { momentPicked(moment); },
                 [this](const QString& date) { timeCancelledAfter(date); });
}

void QingjiaShenqingViewController::datePicked(const QDate& date)
{
    // These sheet callbacks are passed on to m_pick, which combines the date and then the time
    // into one moment.
    m_pick.datePicked(date);
}

void QingjiaShenqingViewController::timePicked(const ui::StringPickerSheet::Selection& selection)
{
    m_pick.timePicked(selection);
}

void QingjiaShenqingViewController::momentPicked(const DateTimePick::Moment& moment)
{
    const auto target = flagTarget();
    if (!target)
        return;
    LeaveLine& line = m_lines[size_t(target->first)];
    // The flag chooses start or end. The date and time are stored separately for sending, and the
    // moment's combined text is shown.
    auto& row = target->second ? line.start : line.end;
    (target->second ? line.fdate : line.tdate) = moment.date;
    (target->second ? line.ftime : line.ttime) = moment.time;
    row->subTitle = moment.text();
    row->update();
    lineInputsChanged(target->first);
}

void QingjiaShenqingViewController::timeCancelled()
{
    m_pick.timeCancelled();
}

void QingjiaShenqingViewController::timeCancelledAfter(const QString& date)
{
    const auto target = flagTarget();
    if (!target)
        return;
    LeaveLine& line = m_lines[size_t(target->first)];
    // The date picked stays with the line; the cleared row keeps the send from using it.
    if (!date.isEmpty())
        (target->second ? line.fdate : line.tdate) = date;
    auto& row = target->second ? line.start : line.end;
    row->subTitle = QString();
    row->update();
    lineInputsChanged(target->first);
}

void QingjiaShenqingViewController::showLeaveTypePicker()
{
    // "03" gives index 2, and that line's current type is preselected in the list.
    const int index = m_typeflag.toInt() - 1;
    const QString current = index >= 0 && index < kMaxLines ? lineTypeText(index) : QString();
    m_stringPicker = presentListPick(this, QStringLiteral("选择请假类型"), kLeaveTypes, current,
                                     [this](const QString& type) { typePicked(type); });
}

void QingjiaShenqingViewController::typePicked(const QString& type)
{
    const int index = m_typeflag.toInt() - 1;
    // Rejects an unset or malformed flag. Picking the line's current type again changes nothing,
    // so computed hours survive.
    if (m_typeflag.size() != 2 || index < 0 || index >= kMaxLines)
        return;
    auto& row = m_lines[size_t(index)].type;
    if (row->subTitle == type)
        return;
    row->subTitle = type;
    row->update();
    lineInputsChanged(index);
}

// ---- reason ----

void QingjiaShenqingViewController::setreason()
{
    if (formType() != FormType::create)
        return;
    showLeaveReasonPicker();
}

void QingjiaShenqingViewController::showLeaveReasonPicker()
{
    // Nothing is preselected. The chosen reason replaces the whole text rather than being added to
    // it.
    m_stringPicker = presentListPick(this, QStringLiteral("选择请假事由"), kLeaveReasons, std::nullopt,
                                     [this](const QString& reason) { reasonPicked(reason); });
}

void QingjiaShenqingViewController::reasonPicked(const QString& reason)
{
    m_reason->setText(reason);
}

void QingjiaShenqingViewController::selectType(const QString& text, const QString& pageflag)
{
    if (pageflag == QLatin1String("1")) {
        m_typeflag = QStringLiteral("01");
        typePicked(text);
    } else if (pageflag == QLatin1String("2")) {
        m_reason->setText(text);
    }
}

void QingjiaShenqingViewController::setReasonTitle(const QString& title)
{
    // The text view row writes its title only when its cell is made, which has happened.
    m_reasonRow->title = title;
    m_reasonRow->cell()->titleLabel()->setText(title);
}

// ---- cancel absence, agent, reviewers ----

void QingjiaShenqingViewController::checkButton()
{
    m_xiaojiaRow->toggle();
}

void QingjiaShenqingViewController::setagentman()
{
    if (formType() == FormType::create)
        m_agent.pick();
}

void QingjiaShenqingViewController::selectChangyongagent(const QStringList& agent)
{
    m_agent.selectChangyongagent(agent);
}

void QingjiaShenqingViewController::deleteagent()
{
    m_agent.clear();
}

void QingjiaShenqingViewController::setfuherenyuan()
{
    if (formType() == FormType::create)
        m_reviewers.pick();
}

void QingjiaShenqingViewController::selectChangyong(const QStringList& names)
{
    m_reviewers.selectChangyong(names);
}

void QingjiaShenqingViewController::deletefuherenyuan()
{
    m_reviewers.clear();
}

// ---- hours ----

std::optional<QString> QingjiaShenqingViewController::collectLeaveLines(bool hoursRequired)
{
    // Checks only the lines in use, in order, and returns the first problem as a message naming
    // that line. On success it writes the joined values into the members that the calculation and
    // the send read. For example, two lines give m_type "事假,年休假". Hours are stored only when
    // required, so a calculation leaves m_hourscollection as it was.
    QStringList fdates, tdates, ftimes, ttimes, types, hours;
    for (int i = 0; i < m_steppervalued; ++i) {
        const LeaveLine& line = m_lines[size_t(i)];
        const QString& ordinal = kOrdinals[i];
        const QString start = lineStartText(i), end = lineEndText(i);
        if (start.isEmpty())
            return ordinal + QStringLiteral("请假起始时间不能为空");
        if (end.isEmpty())
            return ordinal + QStringLiteral("请假结束时间不能为空");
        // The comparison works on the shown texts. A pair that cannot be compared counts as a
        // failure, and so do equal times.
        const auto order = formdate::compareDateTimes(start, end);
        if (!order || *order >= 0)
            return ordinal + QStringLiteral("开始时间必须小于结束时间");
        if (i == 0 && formmain == QLatin1String("1") && line.fdate != line.tdate)
            return QStringLiteral("日期不可以跨天");
        if (lineTypeText(i).isEmpty())
            return ordinal + QStringLiteral("请假类型不能为空");
        if (hoursRequired && lineHoursText(i).isEmpty())
            return ordinal + QStringLiteral("请假时数不能为空，请点击计算时数");
        fdates << line.fdate;
        tdates << line.tdate;
        ftimes << line.ftime;
        ttimes << line.ttime;
        types << lineTypeText(i);
        hours << lineHoursText(i);
    }
    const QString comma = QStringLiteral(",");
    m_startTimeymd = fdates.join(comma);
    m_endTimeymd = tdates.join(comma);
    m_startTime = ftimes.join(comma);
    m_endTime = ttimes.join(comma);
    m_type = types.join(comma);
    if (hoursRequired)
        m_hourscollection = hours.join(comma);
    return std::nullopt;
}

void QingjiaShenqingViewController::jisuanshishu()
{
    // No calculation starts while a send is under way or outside create mode.
    if (formType() != FormType::create || isSending())
        return;
    if (const auto problem = collectLeaveLines(false))
        return showToast(this, *problem);
    m_cancelAbsence = cancelAbsenceChecked() ? QStringLiteral("1") : QStringLiteral("0");
    showLoadingToast(this);
    QingjiaHoursValues values = QingjiaHoursValues::fromSession();
    values.cancelAbsence = m_cancelAbsence;
    values.startTimeymd = m_startTimeymd;
    values.endTimeymd = m_endTimeymd;
    values.startTime = m_startTime;
    values.endTime = m_endTime;
    values.type = m_type;
    // Only the reply for the lines as they are now may fill the hours.
    const auto stamp = m_hoursStamp.next();
    // m_hoursRunning counts the calculations still in flight, so the loading toast hides only
    // after the last reply.
    ++m_hoursRunning;
    calculateQingjiaHours(
        values,
        platform::bound(this, [this, stamp](const JisuanshishuData& reply) {
            hoursReplyArrived();
            // A stale reply still lowers the counter before it is dropped.
            if (!m_hoursStamp.isCurrent(stamp))
                return;
            endFormEditing();
            m_jisuanshishudata = {reply};
            setHourstotal(reply.totalhours.value_or(QString()));
            // details fill the lines by position. Entries past kMaxLines are ignored.
            for (size_t i = 0; i < reply.details.size() && i < size_t(kMaxLines); ++i)
                setLineHours(int(i), reply.details[i].hours.value_or(QString()));
            // When offdayssingle has entries the off-days message is shown, otherwise msg. An
            // absent message shows as empty text.
            const bool offdays = reply.offdayssingle && !reply.offdayssingle->empty();
            showToast(this, (offdays ? reply.offdaysmsg : reply.msg).value_or(QString()));
        }),
        platform::bound(this, [this, stamp](qint64, const QString& message) {
            hoursReplyArrived();
            if (!m_hoursStamp.isCurrent(stamp))
                return;
            endFormEditing();
            showToast(this, message);
        }));
}

void QingjiaShenqingViewController::hoursReplyArrived()
{
    // The indicator stays while another calculation is still on its way.
    if (--m_hoursRunning <= 0) {
        // Clamped at zero so an extra reply cannot push the count below zero.
        m_hoursRunning = 0;
        hideLoadingToast(this);
    }
}

// ---- send ----

void QingjiaShenqingViewController::cundangsongqian()
{
    if (formType() != FormType::create || isSending())
        return;
    // Checks run in this order: agent, lines with their hours, total, reason, then reviewers. Only
    // the first failure is shown and nothing is sent.
    if (agentText().isEmpty())
        return showToast(this, QStringLiteral("代理人不能为空"));
    if (const auto problem = collectLeaveLines(true))
        return showToast(this, *problem);
    if (hourstotalText().isEmpty())
        return showToast(this, QStringLiteral("请假总时数不能为空，请点击计算时数"));
    if (reasonText().isEmpty())
        return showToast(this, QStringLiteral("请假事由不能为空"));
    if (const auto problem = m_reviewers.problem(zhuguan(), sessionUsername()))
        return showToast(this, *problem);
    // The box's state now, also when it was cleared after an earlier calculation or send.
    m_cancelAbsence = cancelAbsenceChecked() ? QStringLiteral("1") : QStringLiteral("0");
    confirmSaveAndSend([this] { submitLeaveForm(); });
}

void QingjiaShenqingViewController::submitLeaveForm()
{
    beginCreate();
    // Session fields come first, then the form's own values. The line fields come from the
    // collectLeaveLines run that cundangsongqian has just made.
    QingjiaCreateValues values = QingjiaCreateValues::fromSession();
    values.agentMan = agentText();
    values.daysDescription = reasonText();
    values.CancelAbsence = m_cancelAbsence;
    values.TotalRestHours = hourstotalText();
    values.type = m_type;
    values.fDate = m_startTimeymd;
    values.fTime = m_startTime;
    values.tDate = m_endTimeymd;
    values.tTime = m_endTime;
    values.hours = m_hourscollection;
    values.deptflow = reviewersText();
    values.Decision = QString();
    // formmain "0" sends frm "1"; any other formmain sends "2".
    values.frm = formmain == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2");
    values.AgentManCompany = m_agent.company();
    // An applicant who is a unit supervisor posts to the supervisor create path, and everyone else
    // to the normal one.
    const QString path = isUnitSupervisorApplicant() ? kQingjiaCreateSupervisorPath : kQingjiaCreatePath;
    createQingjia(values, path, createSuccess(), createFailure());
}

} // namespace app
