/*
 * Builds and runs the travel-ticket form screen in create or detail mode. The constructor builds
 * every row once. viewDidLoad chooses the mode, loads the supervisors when no listed form number
 * is set, and assembles a single section. In create mode, prepareCreate wires the date pickers,
 * the limited routing area and the radio groups, and saveAndSend checks the rows before confirming
 * and calling submitForm. In detail mode, fillDetail copies the listed record into the rows and
 * makes them read-only. The direct-supervisor reply fills m_bmzszg, which the reviewer rule reads
 * through a lambda.
 */
#include "app/ticket/DingpiaoSendViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/FormRowStyles.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/widgets/ShowDatePicker.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

#include <QHash>

namespace app {

DingpiaoSendViewController::DingpiaoSendViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("dingpiaohedingdan"), ui::TableView::Style::Plain, parent)
{
    // The rows exist from construction on, so the row accessors and text getters work before the
    // view loads.
    buildRows();
}

DingpiaoSendViewController::~DingpiaoSendViewController() = default;

QString DingpiaoSendViewController::widenedReason(const QString& reason)
{
    static const QHash<QString, QString> widened{{QStringLiteral("返台"), QStringLiteral("返台探亲")},
                                                 {QStringLiteral("眷属"), QStringLiteral("眷属探亲使用")}};
    // A reason with no entry comes back unchanged: "出差" stays "出差", while "返台" becomes "返台探亲".
    return widened.value(reason, reason);
}

QStringList DingpiaoSendViewController::detailPieces(const std::optional<QString>& joined)
{
    // "机票&#火车票" gives two pieces. An absent or empty text gives one empty piece, because
    // QString::split keeps empty parts by default.
    return formtext::orEmpty(joined).split(QStringLiteral("&#"));
}

std::pair<QDate, QDate> DingpiaoSendViewController::startDateRange() const
{
    // From the first day of this month last year to the last day of this month next year.
    const QDate today = formdate::today();
    // For example, today 2026-03-15 gives a minimum of 2025-03-01.
    const QDate minimum(today.year() - 1, today.month(), 1);
    return {minimum, formdate::maximumDate(today.year() + 1, today.month(), minimum)};
}

std::pair<QDate, QDate> DingpiaoSendViewController::returnDateRange() const
{
    // From the start date to the end of the start date's month next year.
    const std::optional<QDate> start = formdate::parseDate(startDateText());
    // When the start date is empty or does not read, the return date is offered the same range as
    // the start date.
    if (!start)
        return startDateRange();
    // The year comes from today and the month from the start date, so a start of 2026-12-20 seen
    // in 2026 gives month 12 of 2027 as the upper bound.
    return {*start, formdate::maximumDate(formdate::today().year() + 1, start->month(), *start)};
}

QString DingpiaoSendViewController::costCenterText() const { return m_costcenterRow->value(); }
QString DingpiaoSendViewController::startDateText() const { return formtext::shownValue(*m_startDateRow); }
QString DingpiaoSendViewController::returnDateText() const { return formtext::shownValue(*m_returnDateRow); }
QString DingpiaoSendViewController::routingText() const { return formtext::typedValue(*m_routingRow); }
QString DingpiaoSendViewController::typeChoice() const { return radioChoice(*m_typeRow); }
QString DingpiaoSendViewController::reasonChoice() const { return radioChoice(*m_reasonRow); }

void DingpiaoSendViewController::buildRows()
{
    // The form type is read each time the lambda is called, so a mode set after construction, such
    // as through setFormType, is honoured.
    const auto picksInCreate = [this] { return formType() == FormType::create; };
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20, QStringLiteral("订票核订单"));
    m_stateRow = makeFormLabelRow(QStringLiteral("处理进度"));
    m_stateRow->subTitle = QStringLiteral("填单");
    const auto choiceRow = [](const QString& title) {
        auto row = std::make_shared<RadioButtonRow>();
        row->title = title;
        row->subTitle = QString();
        row->cellSetup([](RadioButtonCell& cell) { cell.setSeparatorInset(QMarginsF(0, 0, 0, 0)); });
        return row;
    };
    m_typeRow = choiceRow(QStringLiteral("购票类型"));
    m_reasonRow = choiceRow(QStringLiteral("购票事由"));
    m_costcenterRow = std::make_shared<PickFieldRow>();
    m_costcenterRow->title = QStringLiteral("成本中心");
    m_costcenterRow->setRowHeight(40);
    m_costcenterRow->cellSetup([this](TextFieldButtonCell& cell) {
        cell.leftButton()->hide();
        cell.rightButton()->setImage(appImage(QStringLiteral("jiantouright.png"), 20, colors::secondaryText));
        // Whether the arrow shows depends on the form type at the moment the cell is set up.
        cell.rightButton()->setVisible(formType() == FormType::create);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
    });
    // Both the arrow and a tap on the row open the picker; openCostcenterPicker does nothing
    // outside create mode.
    m_costcenterRow->setOnRightButtonClick([this] { openCostcenterPicker(); });
    m_costcenterRow->onSelected = [this](RowMaker&) { openCostcenterPicker(); };
    m_startDateRow = makeFormLabelRow(QStringLiteral("起程日期"), picksInCreate);
    m_returnDateRow = makeFormLabelRow(QStringLiteral("回程日期"), picksInCreate);
    m_routingRow = std::make_shared<TextViewRow>();
    m_routingRow->title = QStringLiteral("行程说明");
    m_paymentRow = std::make_shared<CheckButtonRow>();
    m_paymentRow->title = QStringLiteral("付款方式");
    m_descRow = std::make_shared<TextViewRow>();
    m_descRow->title = QStringLiteral("订票情形");
    m_jiangeRow = makeFormLabelRow(QString());
    m_reviewers.row()->title = QStringLiteral("设定主管");
    m_reviewers.row()->setRowHeight(40);
}

void DingpiaoSendViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    // A listed form with a number takes that number as its title and loads no supervisors.
    if (Dingpiaodetailmodel && Dingpiaodetailmodel->frmno) {
        setTitle(*Dingpiaodetailmodel->frmno);
    } else {
        // A listed form without a number still loads the supervisors, as a new form does.
        setTitle(formmain == QStringLiteral("0") ? QString() : QStringLiteral("填写订票核定单"));
        loadSupervisor();
        loadDirectSupervisor();
    }
    loadFormNames();

    std::vector<RowMakerPtr> rows{m_companyNameRow, m_formNameRow, m_stateRow,      m_typeRow,
                                  m_costcenterRow,  m_reasonRow,   m_startDateRow,  m_returnDateRow,
                                  m_routingRow};
    auto section = std::make_shared<SectionMaker>(rows);
    // Detail mode shows payment, booking situation and the untitled row. Create mode shows the
    // reviewers, the untitled row and a send footer instead.
    if (formType() == FormType::detail) {
        section->append(m_paymentRow);
        section->append(m_descRow);
        section->append(m_jiangeRow);
        fillDetail();
    } else {
        section->append(m_reviewers.row());
        section->append(m_jiangeRow);
        prepareCreate();
        addSendFooter(*section, [this] { saveAndSend(); });
    }
    formMaker()->append(section);
    // Reloads once, after the section holds every row for its mode.
    formMaker()->reload();
}

void DingpiaoSendViewController::prepareCreate()
{
    // The text area is kept in m_routing and caps the itinerary at kRoutingLimit (45) characters.
    m_routing = makeFormTextArea<TextViewCell>(m_routingRow, kRoutingLimit, QStringLiteral("请输入行程说明"), this);
    m_startDateRow->onSelected = [this](RowMaker&) { pickDate(m_startDateRow, startDateRange()); };
    m_returnDateRow->onSelected = [this](RowMaker&) { pickDate(m_returnDateRow, returnDateRange()); };
    // Each group starts on its first option, so an untouched form sends "机票" and "出差".
    setUpRadioGroup(*m_typeRow, kTypes, true);
    setUpRadioGroup(*m_reasonRow, kReasons, true);
}

void DingpiaoSendViewController::fillDetail()
{
    // Without a record, an empty one is used, so every row shows an empty text.
    const DingpiaoData record = Dingpiaodetailmodel.value_or(DingpiaoData{});
    using formtext::orEmpty;
    m_stateRow->subTitle = orEmpty(record.frmstate);
    m_routingRow->text = orEmpty(record.routing);
    m_costcenterRow->setValue(orEmpty(record.costcenter));
    // Passing false leaves the groups from the listed values for display only; create mode passes
    // true instead.
    setUpRadioGroup(*m_typeRow, detailPieces(record.tpye), false);
    setUpRadioGroup(*m_reasonRow, detailPieces(record.reason), false);
    m_startDateRow->subTitle = orEmpty(record.begin);
    m_returnDateRow->subTitle = orEmpty(record.end);
    // A record that says it has no payment choices (an empty text) shows no group. One that
    // says nothing shows what splitting nothing gives: a single empty, ticked box.
    if (record.condition && record.condition->isEmpty())
        m_paymentRow->cell()->checkGroupView()->hide();
    else
        setUpCheckGroup(*m_paymentRow, detailPieces(record.condition), {}, false);
    m_descRow->text = orEmpty(record.desc);

    // Both texts come from the server at any length; each row grows with its text.
    for (TextViewRow* row : {m_routingRow.get(), m_descRow.get()}) {
        showWholeText(*row);
        showReadOnly(*row);
    }
    m_reviewers.setReadOnly(true);
}

void DingpiaoSendViewController::formNamesArrived(const CompanyFormNameModel&)
{
    // The heading takes companyname() once the form names have arrived, then redraws.
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
}

void DingpiaoSendViewController::loadDirectSupervisor()
{
    // Each of the two callbacks below hides this loading toast before it does anything else.
    showLoadingToast(this);
    fetchDirectSupervisor(platform::bound(this,
                                          [this](const dpapproveData& reply) {
                                              hideLoadingToast(this);
                                              m_bmzszg = formrules::supervisorName(formtext::orEmpty(reply.bmzszg));
                                              // If the reply yields no supervisor name, a closing
                                              // alert is shown, and m_bmzszg, which the reviewer
                                              // rule reads, stays empty.
                                              if (m_bmzszg.isEmpty())
                                                  presentClosingAlert(kNoDirectSupervisorMessage);
                                          }),
                          platform::bound(this, [this](qint64, const QString& message) {
                              // On failure the form stops editing, then shows the server's message
                              // in a closing alert.
                              endFormEditing();
                              hideLoadingToast(this);
                              presentClosingAlert(message);
                          }));
}

void DingpiaoSendViewController::openCostcenterPicker()
{
    if (formType() != FormType::create)
        return;
    auto* picker = new CostcenterViewController;
    picker->setHidesBottomBarWhenPushed(true);
    picker->setDelegate(this);
    picker->pageflag = QStringLiteral("2");
    // Without a navigation controller nothing takes the picker, so it is deleted here.
    if (ui::NavigationController* navigation = navigationController())
        navigation->push(picker);
    else
        delete picker;
}

void DingpiaoSendViewController::selectCostcenter(const QString& costcenter, const QString&)
{
    // Only the cost centre is stored; the page flag is ignored.
    m_costcenterRow->setValue(costcenter);
}

void DingpiaoSendViewController::pickDate(const std::shared_ptr<LabelRow>& row, const std::pair<QDate, QDate>& range)
{
    if (formType() == FormType::create)
        showDatePicker(subtitleHolder(row), range.first, range.second);
}

void DingpiaoSendViewController::saveAndSend()
{
    // The isSending guard keeps a second tap from sending the form twice.
    if (formType() != FormType::create || isSending())
        return;
    // compareDates gives nullopt when either date does not read. Equal dates give a value that is
    // not positive, so a same-day return passes the check.
    const std::optional<int> order = formdate::compareDates(startDateText(), returnDateText());
    const std::pair<bool, QString> checks[] = {
        {costCenterText().isEmpty(), QStringLiteral("成本中心不可为空")},
        {startDateText().isEmpty(), QStringLiteral("起程日期不可为空")},
        {returnDateText().isEmpty(), QStringLiteral("回程日期不可为空")},
        {routingText().isEmpty(), QStringLiteral("行程说明不可为空")},
        // A date that does not read fails the order check too.
        {!order || *order > 0, QStringLiteral("起程日期大于回程日期，请重新挑选日期")},
    };
    // Checks run in the listed order and only the first failure is shown; an empty cost centre
    // together with empty dates shows only the cost-centre message.
    for (const auto& [failed, message] : checks)
        if (failed)
            return showToast(this, message);
    // The reviewers are checked only after every row check has passed.
    if (const auto problem = m_reviewers.problem(zhuguan(), sessionUsername()))
        return showToast(this, *problem);
    // The reason is widened now and captured by value for the confirmed submit.
    const QString reason = widenedReason(reasonChoice());
    confirmSaveAndSend([this, reason] { submitForm(reason); });
}

void DingpiaoSendViewController::submitForm(const QString& reason)
{
    // beginCreate is called before the values are read from the rows.
    beginCreate();
    DingpiaoCreateValues values;
    values.cbzx = costCenterText();
    values.reason = reason;
    values.type = typeChoice();
    values.begin = startDateText();
    values.end = returnDateText();
    // The payment choices are not asked on a new form.
    values.condition = QString();
    values.routing = routingText();
    values.deptflow = reviewersText();
    // An applicant who is the unit supervisor posts to the supervisor path.
    const QString path = isUnitSupervisorApplicant() ? kDingpiaoCreateSupervisorPath : kDingpiaoCreatePath;
    createDingpiao(values, path, createSuccess(), createFailure());
}

} // namespace app
