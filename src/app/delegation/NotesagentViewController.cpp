/*
 * Runs the agent-settings form. It has a company row, then for each of three agent kinds a
 * heading, agent, start, end and switch row, followed by an all-companies switch and two footer
 * buttons. On load it fetches the company list and the settings of the user's own company
 * together. Choosing another company reloads the settings, and only the latest request fills the
 * rows. Agents come back from the address-book picker through selectAgent, and dates from a date
 * sheet tagged by the two-character code in m_flag. Save checks the dates of each switched-on
 * kind, asks for confirmation and posts what the rows show.
 */
#include "app/delegation/NotesagentViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/delegation/AgentACMViewController.h"
#include "app/delegation/DelegationRequests.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelPerRow.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/ScreenAlerts.h"
#include "app/formmakers/SwitchRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Font.h"

#include <QEvent>

namespace app {

namespace {

const QString kAgentTitle = QStringLiteral("代  理  人");
const QString kSwitchTitle = QStringLiteral("启        用");

// Absent user fields are sent and shown as empty text.
QString orEmpty(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// Keeps the frame around the company name 120 points in from both sides of its cell.
class CompanyFrameKeeper : public QObject {
public:
    // Parented to the cell, so it is deleted with the cell.
    CompanyFrameKeeper(QWidget* cell, QWidget* frame)
        : QObject(cell)
        , m_frame(frame)
    {
        cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Both Resize and Show recompute the frame. A 375-point cell gives a frame at x 120, 135
        // wide. A cell narrower than 240 points gets width 0 rather than a negative width.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            auto* cell = static_cast<QWidget*>(watched);
            m_frame->setGeometry(120, 0, std::max(0, cell->width() - 240), cell->height());
            // Lowered so the frame sits behind the title label instead of covering it.
            m_frame->lower();
        }
        // Returning false lets the cell still handle the event itself.
        return false;
    }

private:
    QWidget* m_frame;
};

// Used for the company title at 22 points and for each kind heading at 20 points.
void boldBlueCentred(ui::Label* label, double pointSize)
{
    label->setFont(ui::systemFont(pointSize, ui::FontWeight::Bold));
    label->setAlignment(Qt::AlignCenter);
    label->setTextColor(colors::systemBlue);
}

} // namespace

// The rows of one agent kind and the keys its values have on the wire.
struct NotesagentViewController::KindRows {
    QString heading;
    // selectAgent matches this against the typeflag the picker hands back: "1" general, "2"
    // document, "3" petition.
    QString typeflag;
    // The codes "01" to "06" key both the row (dateRow) and the stored date (dateField), so the
    // two lookups must agree on every code.
    QString startCode;
    QString endCode;
    std::shared_ptr<LabelTitleRow> headingRow;
    std::shared_ptr<LabelPerRow> agent;
    std::shared_ptr<LabelPerRow> start;
    std::shared_ptr<LabelPerRow> end;
    std::shared_ptr<SwitchRow> toggle;
};

NotesagentViewController::NotesagentViewController(QObject* parent)
    : FormTableViewController(ui::TableView::Style::Plain, parent)
{
    // Rows are built in the constructor, so accessors such as startRow work as soon as the form
    // exists.
    setUpRows();
}

NotesagentViewController::~NotesagentViewController() = default;

void NotesagentViewController::setUpRows()
{
    m_companyNameRow = std::make_shared<LabelTitleRow>();
    const struct {
        const char* heading;
        const char* typeflag;
        const char* start;
        const char* end;
    } kinds[] = {{"一般代理人", "1", "01", "02"}, {"公文代理人", "2", "03", "04"}, {"签呈代理人", "3", "05", "06"}};
    for (int i = 0; i < 3; ++i) {
        auto rows = std::make_unique<KindRows>();
        // The headings are UTF-8 literals, hence fromUtf8; the flags and codes are plain ASCII.
        rows->heading = QString::fromUtf8(kinds[i].heading);
        rows->typeflag = QString::fromLatin1(kinds[i].typeflag);
        rows->startCode = QString::fromLatin1(kinds[i].start);
        rows->endCode = QString::fromLatin1(kinds[i].end);
        rows->headingRow = std::make_shared<LabelTitleRow>();
        rows->headingRow->title = rows->heading;
        rows->agent = std::make_shared<LabelPerRow>();
        rows->agent->title = kAgentTitle;
        rows->start = std::make_shared<LabelPerRow>();
        rows->start->title = QStringLiteral("开始日期");
        rows->end = std::make_shared<LabelPerRow>();
        rows->end->title = QStringLiteral("结束日期");
        rows->toggle = std::make_shared<SwitchRow>();
        rows->toggle->title = kSwitchTitle;
        m_kinds[i] = std::move(rows);
    }
    m_alltoggleRow = std::make_shared<SwitchRow>();
    m_alltoggleRow->title = QStringLiteral("同步所有公司");
    m_spacerRow = std::make_shared<LabelRow>();
    m_spacerRow->title = QString();
    m_spacerRow->subTitle = QString();

    // Both footer buttons start with the same colours. setSaveEnabled later swaps the save
    // button's colour when it is disabled.
    const auto footer = [](const QString& title) {
        auto maker = std::make_shared<ButtonFooter>();
        maker->view()->setBackColor(colors::background);
        maker->view()->button()->setBackgroundColor(colors::link);
        maker->view()->button()->setTitle(title);
        return maker;
    };
    // m_saveallRow holds the clear button, which is wired to clearAgents. That empties only the
    // agent texts, not the dates or switches.
    m_saveallRow = footer(QStringLiteral("清除代理人"));
    m_saveRow = footer(QStringLiteral("保存"));
}

void NotesagentViewController::viewDidLoad()
{
    FormTableViewController::viewDidLoad();
    setTitle(QStringLiteral("Notes代理人"));

    // Both loads go out together; the indicator stays until both have been handled.
    loadCompanies();
    // The first settings shown are those of the user's own company, ou1.
    const QString own = orEmpty(User::shared().ou1());
    loadSettings(own);

    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::systemBlue),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::disabledText));
    styleRows();

    m_saveallRow->onButtonClick([this] { clearAgents(); });
    m_saveRow->onButtonClick([this] { saveAgents(); });
    m_companyNameRow->onSelected = [this](RowMaker&) { showCompanyPicker(); };
    for (const auto& kind : m_kinds) {
        // A raw KindRows pointer is captured. It stays valid because m_kinds owns the three
        // entries for the form's whole life and never replaces them.
        const KindRows* k = kind.get();
        k->agent->onSelected = [this, k](RowMaker&) { openAgentPicker(k->typeflag); };
        k->start->onSelected = [this, k](RowMaker&) { openStartDatePicker(k->startCode); };
        k->end->onSelected = [this, k](RowMaker&) { openEndDatePicker(k->endCode); };
    }

    // Row order is the company row, then five rows per kind, then the all-companies switch and the
    // spacer: 1 + 15 + 2 = 18 rows in one section.
    std::vector<RowMakerPtr> rows{m_companyNameRow};
    for (const auto& kind : m_kinds)
        rows.insert(rows.end(), {kind->headingRow, kind->agent, kind->start, kind->end, kind->toggle});
    rows.push_back(m_alltoggleRow);
    rows.push_back(m_spacerRow);
    auto settings = std::make_shared<SectionMaker>(std::move(rows));
    // The clear button is the first section's footer. The save button is the only footer of an
    // otherwise empty second section.
    settings->setFooterViewMaker(m_saveallRow);
    auto save = std::make_shared<SectionMaker>();
    save->setFooterViewMaker(m_saveRow);
    formMaker()->append({settings, save});
    formMaker()->reload();
}

void NotesagentViewController::styleRows()
{
    auto* cell = m_companyNameRow->cell();
    auto* frame = new QWidget(cell);
    frame->setObjectName(QStringLiteral("companyFrame"));
    // The frame lets mouse events through, so taps still reach the cell and open the company
    // picker.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setStyleSheet(QStringLiteral("#companyFrame { border: 0.5px solid %1; border-radius: 5px; }")
                             .arg(colors::css(colors::grayFrame)));
    // The keeper owns no frame; it only positions the frame, and it is deleted with the cell.
    new CompanyFrameKeeper(cell, frame);
    boldBlueCentred(cell->titleLabel(), 22);

    // A zero separator inset draws each line across the full width of the cell.
    const auto line = [](ui::TableViewCell* c) { c->setSeparatorInset(QMarginsF(0, 0, 0, 0)); };
    for (const auto& kind : m_kinds) {
        auto* heading = kind->headingRow->cell();
        // Headings get no selection highlight and have no handler, so tapping them does nothing.
        heading->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        boldBlueCentred(heading->titleLabel(), 20);
        line(heading);
        for (const auto& row : {kind->agent, kind->start, kind->end}) {
            row->cell()->setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
            line(row->cell());
        }
        line(kind->toggle->cell());
    }
    line(m_alltoggleRow->cell());
    m_spacerRow->cell()->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
}

// ---- what the form shows ----

const NotesagentViewController::KindRows& NotesagentViewController::rows(Kind kind) const
{
    // kind must map to 0, 1 or 2, because m_kinds holds exactly three entries.
    return *m_kinds[int(kind)];
}

LabelPerRow& NotesagentViewController::agentRow(Kind kind) const { return *rows(kind).agent; }
LabelPerRow& NotesagentViewController::startRow(Kind kind) const { return *rows(kind).start; }
LabelPerRow& NotesagentViewController::endRow(Kind kind) const { return *rows(kind).end; }
SwitchRow& NotesagentViewController::toggleRow(Kind kind) const { return *rows(kind).toggle; }

ui::Button* NotesagentViewController::saveButton() const
{
    return m_saveRow->view()->button();
}

ui::Button* NotesagentViewController::clearButton() const
{
    return m_saveallRow->view()->button();
}

QString NotesagentViewController::companyShown() const
{
    return m_companyNameRow->cell()->titleLabel()->text();
}

QString NotesagentViewController::agentShown(Kind kind) const
{
    return rows(kind).agent->cell()->subTitleLabel()->text();
}

QString NotesagentViewController::startShown(Kind kind) const
{
    return rows(kind).start->cell()->subTitleLabel()->text();
}

QString NotesagentViewController::endShown(Kind kind) const
{
    return rows(kind).end->cell()->subTitleLabel()->text();
}

bool NotesagentViewController::switchOn(Kind kind) const
{
    return rows(kind).toggle->cell()->switchButton()->isOn();
}

bool NotesagentViewController::allCompaniesOn() const
{
    return m_alltoggleRow->cell()->switchButton()->isOn();
}

void NotesagentViewController::setSwitch(Kind kind, bool on)
{
    rows(kind).toggle->cell()->switchButton()->setOn(on);
}

void NotesagentViewController::setAllCompanies(bool on)
{
    m_alltoggleRow->cell()->switchButton()->setOn(on);
}

// Maps a code to its row: "01"/"02" general start/end, "03"/"04" document, "05"/"06" petition. Any
// other code gives null.
LabelPerRow* NotesagentViewController::dateRow(const QString& code) const
{
    for (const auto& kind : m_kinds) {
        if (code == kind->startCode)
            return kind->start.get();
        if (code == kind->endCode)
            return kind->end.get();
    }
    return nullptr;
}

QString* NotesagentViewController::dateField(const QString& code)
{
    // The fields follow code order, so index i answers code "0(i+1)"; for example, "03" maps to
    // m_gstartdate.
    QString* fields[] = {&m_startdate, &m_enddate, &m_gstartdate, &m_genddate, &m_qstartdate, &m_qenddate};
    const QString codes[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                             QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")};
    for (int i = 0; i < 6; ++i) {
        if (code == codes[i])
            return fields[i];
    }
    return nullptr;
}

std::optional<QString> NotesagentViewController::storedDate(const QString& code) const
{
    // The const_cast is needed only because dateField returns a writable pointer; this path only
    // reads.
    if (QString* field = const_cast<NotesagentViewController*>(this)->dateField(code))
        return *field;
    return std::nullopt;
}

// ---- loads ----

void NotesagentViewController::loadCompanies()
{
    ++m_pendingLoads;
    showLoadingToast(this);
    fetchAgentCompanies(
        platform::bound(this, [this](const QueryCompany& reply) {
            // The counter drops on both outcomes, so a failed load still lets the indicator go
            // once the other load is done.
            if (--m_pendingLoads == 0)
                hideLoadingToast(this);
            m_queryCompanyModel = reply;
        }),
        platform::bound(this, [this](qint64, const QString& message) {
            if (--m_pendingLoads == 0)
                hideLoadingToast(this);
            presentClosingAlert(message);
        }));
}

void NotesagentViewController::loadSettings(const QString& company)
{
    const QString username = orEmpty(User::shared().username());
    const QString usercompany = orEmpty(User::shared().ou1());
    // Recorded before sending, so a reply for an earlier company later sees a different value and
    // is ignored.
    m_requestedCompany = company;
    ++m_pendingLoads;
    showLoadingToast(this);
    // Only the reply for the company asked for last counts: an earlier one, arriving late,
    // would fill the form with another company's agents.
    const auto settled = [this, company] {
        // The counter drops even for a stale reply, because every request raised it.
        if (--m_pendingLoads == 0)
            hideLoadingToast(this);
        return company == m_requestedCompany;
    };
    fetchAgentSettings(
        username, company, usercompany,
        platform::bound(this, [this, settled, company](const CheckDLRForApplyManResponse& reply) {
            if (!settled())
                return;
            m_checkDLRForApplyManResponseModel = reply;
            // company equals m_requestedCompany here, so the title is set to the company that was
            // asked for last.
            fillAgentSettings(company);
        }),
        platform::bound(this, [this, settled](qint64, const QString& message) {
            // A stale failure stays silent; only the latest request's failure raises an alert.
            if (settled())
                presentClosingAlert(message);
        }));
}

void NotesagentViewController::fillAgentSettings(const QString& company)
{
    m_companyNameRow->cell()->titleLabel()->setText(company);
    // With no reply yet or an empty checkitems list, item stays null and every row below is
    // cleared to empty text.
    const CheckItem* item = nullptr;
    if (m_checkDLRForApplyManResponseModel && !m_checkDLRForApplyManResponseModel->checkitems.empty())
        item = &m_checkDLRForApplyManResponseModel->checkitems.front();
    const QString empty;
    // The entries are references into item or into the local empty string, and both outlive the
    // loop.
    const struct {
        const QString& agent;
        const QString& start;
        const QString& end;
        const QString& on;
    } values[] = {
        {item ? item->magent : empty, item ? item->msdate : empty, item ? item->medate : empty,
         item ? item->magtswitch : empty},
        {item ? item->agentname : empty, item ? item->pubsdate : empty, item ? item->pubedate : empty,
         item ? item->agentstart : empty},
        {item ? item->submitagent : empty, item ? item->subagsdate : empty,
         item ? item->subagedate : empty, item ? item->subagtswitch : empty},
    };
    for (int i = 0; i < 3; ++i) {
        const KindRows& kind = *m_kinds[i];
        kind.agent->cell()->subTitleLabel()->setText(values[i].agent);
        kind.start->cell()->subTitleLabel()->setText(values[i].start);
        kind.end->cell()->subTitleLabel()->setText(values[i].end);
        // Only the exact text "1" turns a switch on; empty text or any other value leaves it off.
        kind.toggle->cell()->switchButton()->setOn(values[i].on == QLatin1String("1"));
        // The end-date limits follow the dates shown, not dates picked for another company.
        *dateField(kind.startCode) = formdate::parseDate(values[i].start) ? values[i].start : QString();
        *dateField(kind.endCode) = formdate::parseDate(values[i].end) ? values[i].end : QString();
    }
}

// ---- company ----

void NotesagentViewController::showCompanyPicker()
{
    auto* sheet = new ui::StringPickerSheet(QStringLiteral("选择公司"));
    QStringList companies;
    if (m_queryCompanyModel) {
        for (const QString& company : m_queryCompanyModel->companies)
            companies.append(company);
    }
    // Before the company reply arrives, the sheet shows a single empty column.
    sheet->setColumns({companies});
    sheet->setFirstIndex(0);
    sheet->setAutoSelect(true);
    sheet->onResult = platform::bound(this, [this](const ui::StringPickerSheet::Selection& s) {
        // An empty selection or an empty first entry gives nullopt, which companySelected ignores.
        companySelected(!s.empty() && s[0] ? s[0]->value : std::nullopt);
    });
    m_companyPicker = sheet;
    // A sheet that was neither shown nor given a parent is deleted later, so a failed show leaves
    // nothing behind.
    if (!sheet->show(this) && !sheet->parent())
        sheet->deleteLater();
}

void NotesagentViewController::companySelected(const std::optional<QString>& company)
{
    if (!company)
        return;
    m_companyNameRow->cell()->titleLabel()->setText(*company);
    // The load reads the title back through companyShown, so the request names exactly the company
    // on screen.
    loadSettings(companyShown());
}

// ---- agents ----

void NotesagentViewController::openAgentPicker(const QString& typeflag)
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // Created through the identifier that registerDelegationScreens registers. If instantiation
    // gives null, nothing is pushed.
    auto* picker = mainStoryboard().instantiate<AgentACMViewController>(QStringLiteral("AgentACMViewController"));
    if (!picker)
        return;
    picker->delegate = this;
    // Pick mode: "选择" later calls selectAgent with the ticked names joined by "," and the typeflag
    // set here.
    picker->pageflagc = QStringLiteral("1");
    picker->typeflag = typeflag;
    navigation->push(picker, true);
}

void NotesagentViewController::selectAgent(const QString& text, const QString& typeflag)
{
    for (const auto& kind : m_kinds) {
        // The three typeflags are distinct, so at most one row changes, and an unknown typeflag
        // changes none.
        if (kind->typeflag == typeflag)
            kind->agent->cell()->subTitleLabel()->setText(text);
    }
}

void NotesagentViewController::clearAgents()
{
    // Dates, switches and stored date fields are left as they are.
    for (const auto& kind : m_kinds)
        kind->agent->cell()->subTitleLabel()->setText(QString());
}

// ---- dates ----

void NotesagentViewController::openStartDatePicker(const QString& code)
{
    // m_flag tells dateSelected which row and stored field the picked date belongs to.
    m_flag = code;
    const QDate today = formdate::today();
    // The earliest date is the first day of this month one year ago; in month M of year Y it is
    // day 1 of month M in year Y-1.
    const QDate minimum(today.year() - 1, today.month(), 1);
    showDatePicker(minimum, formdate::maximumDate(today.year() + 1, today.month(), minimum));
}

void NotesagentViewController::openEndDatePicker(const QString& code)
{
    m_flag = code;
    const QDate today = formdate::today();
    QString start;
    for (const auto& kind : m_kinds) {
        // Finds the start code that pairs with this end code; for example, "04" finds "03". The
        // stored start comes from fillAgentSettings or an earlier pick.
        if (kind->endCode == code)
            start = *dateField(kind->startCode);
    }
    const auto startDate = formdate::parseDate(start);
    // With no readable start date, the bounds are the same as for a start picker.
    if (!startDate) {
        const QDate minimum(today.year() - 1, today.month(), 1);
        return showDatePicker(minimum, formdate::maximumDate(today.year() + 1, today.month(), minimum));
    }
    // Never before the start, and never a maximum before that minimum.
    showDatePicker(*startDate, formdate::maximumDate(today.year() + 1, startDate->month(), *startDate));
}

void NotesagentViewController::showDatePicker(const QDate& minimum, const QDate& maximum)
{
    auto* sheet = new ui::DatePickerSheet;
    sheet->setBounds(minimum, maximum);
    // The sheet opens on the date already stored for this code, when one is stored.
    if (const QString* stored = dateField(m_flag))
        sheet->setSelectedText(*stored);
    sheet->onResult = platform::bound(this, [this](QDate, QString text) { dateSelected(text); });
    m_datePicker = sheet;
    if (!sheet->show(this) && !sheet->parent())
        sheet->deleteLater();
}

void NotesagentViewController::dateSelected(const QString& value)
{
    QString* field = dateField(m_flag);
    LabelPerRow* row = dateRow(m_flag);
    // An m_flag that is not one of the six codes is ignored.
    if (!field || !row)
        return;
    QString date = value;
    // Any '-' becomes '/', matching the yyyy/MM/dd form of dates the server sends.
    date.replace(QLatin1Char('-'), QLatin1Char('/'));
    *field = date;
    // Stored and shown text stay equal, so the end-date bounds and the save see the same value.
    row->cell()->subTitleLabel()->setText(date);
}

// ---- save ----

void NotesagentViewController::saveAgents()
{
    // Only switched-on kinds are checked. The first failing kind stops the save with a toast, and
    // nothing is sent.
    for (const auto& kind : m_kinds) {
        if (!kind->toggle->cell()->switchButton()->isOn())
            continue;
        const QString start = kind->start->cell()->subTitleLabel()->text();
        const QString end = kind->end->cell()->subTitleLabel()->text();
        if (start.isEmpty())
            return showToast(this, kind->heading + QStringLiteral("开始日期不可为空"));
        if (end.isEmpty())
            return showToast(this, kind->heading + QStringLiteral("结束日期不可为空"));
        // A date that does not read (only the server can send one) fails the order check.
        const auto order = formdate::compareDates(start, end);
        // Equal dates pass, because only a positive order (start after end) is refused.
        if (!order || *order > 0)
            return showToast(this, kind->heading + QStringLiteral("开始日期大于结束日期，请重新挑选日期"));
    }
    // With the all-companies switch on, the company sent is "all" and the confirmation text
    // changes.
    const bool all = allCompaniesOn();
    const QString company = all ? QStringLiteral("all") : companyShown();
    // Nothing is sent until the user confirms. The company is captured now, so a company change
    // while the dialog is up is not used.
    presentConfirmation(this,
                        all ? QStringLiteral("确定将所有公司的代理人都设定跟该公司的代理人一致 ?")
                            : QStringLiteral("确定保存吗？"),
                        [this, company] { submitAgents(company); });
}

void NotesagentViewController::setSaveEnabled(bool enabled)
{
    ui::Button* button = saveButton();
    button->setEnabled(enabled);
    button->setBackgroundColor(enabled ? colors::link : colors::disabledFill);
}

void NotesagentViewController::submitAgents(const QString& company)
{
    // The save button stays disabled during the request. Only the failure path enables it again,
    // so after a success it remains off.
    setSaveEnabled(false);
    showLoadingToast(this);
    AgentSettingsValues values;
    values.username = orEmpty(User::shared().username());
    values.usercompany = orEmpty(User::shared().ou1());
    values.company = company;
    // A kind's switch is sent as "1" when on and as empty text when off.
    const auto on = [this](Kind kind) { return switchOn(kind) ? QStringLiteral("1") : QString(); };
    // Every value comes from what the rows show, not from the stored date fields.
    values.magent = agentShown(Kind::general);
    values.msdate = startShown(Kind::general);
    values.medate = endShown(Kind::general);
    values.magtswitch = on(Kind::general);
    values.agentname = agentShown(Kind::document);
    values.pubsdate = startShown(Kind::document);
    values.pubedate = endShown(Kind::document);
    values.agentstart = on(Kind::document);
    values.submitagent = agentShown(Kind::petition);
    values.subagsdate = startShown(Kind::petition);
    values.subagedate = endShown(Kind::petition);
    values.subagtswitch = on(Kind::petition);
    saveAgentSettings(
        values,
        platform::bound(this, [this](const SetAgentResponse& reply) {
            hideLoadingToast(this);
            presentClosingAlert(reply.msg, QStringLiteral("保存成功"));
        }),
        platform::bound(this, [this](qint64 code, const QString& message) {
            // The failure code and message go to showRemoteLoginAlert with kRemoteLoginMessageAlt
            // as the alternate text.
            setSaveEnabled(true);
            showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
        }));
}

} // namespace app
