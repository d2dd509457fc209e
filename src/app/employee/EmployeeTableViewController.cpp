/*
 * Shows the signed-in employee's HR record as a sectioned table and switches it between viewing
 * and editing. viewDidLoad builds the table, registers one cell factory per section kind and a
 * shared header, then starts the load; the fetch answers through storeLoaded or showLoadFailure.
 * The data-source methods read m_employeeData, but rowRecord prefers an edited copy from
 * m_editedData, which the cells' change callbacks fill. "编辑"/"保存" scrolls to the first row, waits
 * 0.3 s, and only then enters edit mode or saves. m_actionPending blocks taps during that wait.
 */
#include "app/employee/EmployeeTableViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/employee/BasicInfoCell.h"
#include "app/employee/ContactInfoCell.h"
#include "app/employee/ReadOnlyInfoCells.h"

#include "platform/foundation/Bound.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WindowLock.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace app {

using platform::bound;

namespace {

// One reuse identifier shared by every section's header, whatever its kind.
const QString kHeaderIdentifier = QStringLiteral("EmployeeSectionHeader");

// Maps a section kind to the reuse identifier used both when registering factories and when
// dequeuing, so the two always agree; for example Family gives "FamilyInfoCell" and Other gives
// "cell".
QString cellIdentifier(EmployeeSectionKind kind)
{
    switch (kind) {
    case EmployeeSectionKind::Basic: return QStringLiteral("BasicInfoCell");
    case EmployeeSectionKind::Identity: return QStringLiteral("IdentityInfoCell");
    case EmployeeSectionKind::Contact: return QStringLiteral("ContactInfoCell");
    case EmployeeSectionKind::Family: return QStringLiteral("FamilyInfoCell");
    case EmployeeSectionKind::Education: return QStringLiteral("EducationInfoCell");
    case EmployeeSectionKind::Other: break;
    }
    // Reached for Other and for any value outside the listed kinds.
    return QStringLiteral("cell");
}

// A section's header: the title centred in blue on grey, and in the family section a "新增"
// button near the trailing edge.
class EmployeeSectionHeader : public QWidget {
public:
    // The add callback is moved into the button's target, so every reused header keeps calling the
    // same callback; show() decides per section whether the button is visible.
    explicit EmployeeSectionHeader(std::function<void()> add)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colors::sectionHeaderGray);
        setPalette(palette);
        m_title = new ui::Label(this);
        m_title->setTextColor(colors::pureBlue);
        m_title->setFont(systemFont17());
        m_title->setAlignment(Qt::AlignCenter);
        m_add = new ui::Button(this, ui::Button::Type::System);
        m_add->setTitle(QStringLiteral("新增"));
        m_add->setTitleColor(colors::pureBlue);
        m_add->setTitleFont(systemFont17());
        m_add->sizeToFit();
        // The target ignores which button fired and calls add with no arguments.
        m_add->addTarget(this, QStringLiteral("addFamilyMember"), [add = std::move(add)](ui::Button*) { add(); });
    }

    // Called on every dequeue: headers are reused across sections, so the button must be hidden
    // again for non-family titles.
    void show(const QString& title, bool family)
    {
        m_title->setText(title);
        m_add->setVisible(family);
    }

    ui::Button* addButton() const { return m_add; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // 16-point inset on each side; std::max keeps the width at 0 rather than negative when the
        // header is under 32 wide.
        m_title->setGeometry(16, 0, std::max(0, width() - 32), height());
        // Placed 16 from the trailing edge and centred vertically; in a 44-high header with a
        // 30-high button, y is (44 − 30) / 2 = 7.
        m_add->move(width() - 16 - m_add->width(), (height() - m_add->height()) / 2);
    }

private:
    ui::Label* m_title = nullptr;
    ui::Button* m_add = nullptr;
};

} // namespace

EmployeeTableViewController::EmployeeTableViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

EmployeeTableViewController::~EmployeeTableViewController() = default;

// Yields an empty string when the user has no job number, and the fetch is sent with it as is.
QString EmployeeTableViewController::employeeNumber()
{
    return User::shared().jobnumber().value_or(QString());
}

void EmployeeTableViewController::viewDidLoad()
{
    setTitle(QStringLiteral("SAP员工资料"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    // The veil belongs to this screen: it goes, and the window takes input again, with it.
    m_lockScreenView = new ui::WindowLock(this);

    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new ui::TableView(ui::TableView::Style::Plain, view());
    layout->addWidget(m_tableView);
    m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    // The recognizer covers the whole view, so taps on rows, headers and empty space all reach it.
    new ui::TapGestureRecognizer(view(), [this](ui::TapGestureRecognizer& tap) {
        // A tap that began editing a field is that field's; any other tap ends editing.
        const ui::Responder* responder = ui::Responder::current();
        QWidget* editing = responder ? const_cast<ui::Responder*>(responder)->responderWidget() : nullptr;
        QWidget* hit = view()->childAt(tap.location());
        // Example: while a contact text field is editing, a tap on that field or on a child of it
        // keeps the keyboard; a tap on a label dismisses it.
        if (editing && hit && (hit == editing || editing->isAncestorOf(hit)))
            return;
        dismissKeyboard();
    });

    // Every identifier that cellIdentifier can return gets a factory here, before the data source
    // is set and the first reload can dequeue.
    m_tableView->registerCell(cellIdentifier(EmployeeSectionKind::Basic), [] { return new BasicInfoCell; });
    m_tableView->registerCell(cellIdentifier(EmployeeSectionKind::Identity), [] { return new IdentityInfoCell; });
    m_tableView->registerCell(cellIdentifier(EmployeeSectionKind::Contact), [] { return new ContactInfoCell; });
    m_tableView->registerCell(cellIdentifier(EmployeeSectionKind::Family), [] { return new FamilyInfoCell; });
    m_tableView->registerCell(cellIdentifier(EmployeeSectionKind::Education), [] { return new EducationInfoCell; });
    m_tableView->registerCell(cellIdentifier(EmployeeSectionKind::Other), [] { return new EmployeeInfoCell; });
    // Each new header gets its own callback to addFamilyMember, wrapped with bound(this, …).
    m_tableView->registerHeaderFooterView(kHeaderIdentifier, [this] {
        return new EmployeeSectionHeader(bound(this, [this] { addFamilyMember(); }));
    });
    // The 100-point estimate only seeds the layout; the automatic dimension lets each row take the
    // height of its cell's contents.
    m_tableView->setEstimatedRowHeight(100);
    m_tableView->setRowHeight(ui::TableView::automaticDimension);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    reloadEmployeeData();

    m_editButton = new ui::Button;
    m_editButton->setTitle(QStringLiteral("编辑"));
    m_editButton->setTitleColor(colors::systemBlue);
    m_editButton->setTitleFont(systemFont17());
    m_editButton->setBarItem(true);
    m_editButton->resize(50, 30);
    // The button only ever calls toggleEdit, which reads m_isEditable to decide whether this tap
    // edits or saves.
    m_editButton->addTarget(this, &EmployeeTableViewController::toggleEdit);
    navigationItem().setRightItem(m_editButton);
}

// Loading -------------------------------------------------------------------------------------

void EmployeeTableViewController::reloadEmployeeData(bool afterContactSave)
{
    // On success the record is stored with the flag passed through; on failure the error goes to
    // showLoadFailure.
    fetchEmployeeData(
        employeeNumber(),
        bound(this, [this, afterContactSave](const EmployeeData& data) { storeLoaded(data, afterContactSave); }),
        bound(this, [this](qint64 code, const QString& message) { showLoadFailure(code, message); }));
}

// completion runs with true as soon as the fetch has been requested, before its reply arrives.
void EmployeeTableViewController::reloadEmployeeDataThenFinish(const std::function<void(bool)>& completion)
{
    reloadEmployeeData(true);
    if (completion)
        completion(true);
}

void EmployeeTableViewController::storeLoaded(const EmployeeData& data, bool afterContactSave)
{
    // The whole record is replaced; after a plain reload, edited copies stay keyed by index path
    // and still win in rowRecord.
    m_employeeData = data;
    // The saved values are the server's now: show its data, not the copies typed before the save.
    if (afterContactSave)
        m_editedData.clear();
    m_tableView->reloadData();
}

void EmployeeTableViewController::showLoadFailure(qint64 code, const QString& message)
{
    // Code 9 brings the remote-login alert, any other code a toast; the table keeps what it had.
    showRemoteLoginAlert(this, code, message);
}

// Table ---------------------------------------------------------------------------------------

int EmployeeTableViewController::numberOfSections(ui::TableView&)
{
    // Zero sections until a record has loaded, so no cell is asked for before then.
    return m_employeeData ? int(m_employeeData->details.size()) : 0;
}

int EmployeeTableViewController::numberOfRows(ui::TableView&, int section)
{
    // A section index out of range gives 0 rows instead of indexing past details.
    if (!m_employeeData || section < 0 || section >= int(m_employeeData->details.size()))
        return 0;
    return int(m_employeeData->details[size_t(section)].subproject.size());
}

QString EmployeeTableViewController::titleForHeader(ui::TableView&, int section)
{
    if (!m_employeeData || section < 0 || section >= int(m_employeeData->details.size()))
        return {};
    return m_employeeData->details[size_t(section)].title;
}

QWidget* EmployeeTableViewController::viewForHeader(ui::TableView& table, int section)
{
    // The static_cast relies on the factory registered under kHeaderIdentifier in viewDidLoad,
    // which only makes EmployeeSectionHeader.
    auto* header = static_cast<EmployeeSectionHeader*>(table.dequeueReusableHeaderFooterView(kHeaderIdentifier));
    const QString title = titleForHeader(table, section);
    // The section's kind is read from its title, so only the header titled as the family section
    // shows "新增".
    header->show(title, employeeSectionKind(title) == EmployeeSectionKind::Family);
    return header;
}

// Precondition: m_employeeData is loaded and the path is in range; neither is checked. An edited
// copy for the path is returned in place of the loaded row.
Subproject EmployeeTableViewController::rowRecord(const ui::IndexPath& path) const
{
    const auto edited = m_editedData.find(path);
    if (edited != m_editedData.end())
        return edited->second;
    return m_employeeData->details[size_t(path.section)].subproject[size_t(path.row)];
}

ui::TableViewCell* EmployeeTableViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // A plain base cell, left unconfigured, for a table asked for rows before any record has
    // loaded.
    if (!m_employeeData)
        return table.dequeueReusableCell(cellIdentifier(EmployeeSectionKind::Other));
    const EmployeeSectionKind kind = employeeSectionKind(m_employeeData->details[size_t(indexPath.section)].title);
    // A copy that the callbacks below capture, so each later edit starts from the values this row
    // showed when it was configured.
    const Subproject record = rowRecord(indexPath);
    // Every factory registered in viewDidLoad returns EmployeeInfoCell or a subclass, which the
    // cast relies on.
    auto* cell = static_cast<EmployeeInfoCell*>(table.dequeueReusableCell(cellIdentifier(kind)));

    // A reused cell still holds the callbacks of the row it showed before: they go before the
    // cell is filled, so that filling it reports nothing, and this row's come after.
    switch (kind) {
    case EmployeeSectionKind::Basic: {
        auto* basic = static_cast<BasicInfoCell*>(cell);
        basic->onMaritalStatusChange = nullptr;
        basic->configure(&record, m_isEditable);
        // Each change merges the new status into the captured copy and stores it under this row's
        // path.
        basic->onMaritalStatusChange = bound(this, [this, indexPath, record](std::optional<QString> value) {
            recordMaritalStatusEdit(indexPath, record, std::move(value));
        });
        break;
    }
    case EmployeeSectionKind::Contact: {
        auto* contact = static_cast<ContactInfoCell*>(cell);
        contact->onTextChange = nullptr;
        contact->configure(&record, m_isEditable);
        contact->onTextChange = bound(this, [this, indexPath, record](auto city, auto locat, auto telephone,
                                                                      auto email, auto zecontact) {
            recordContactEdit(indexPath, record, city, locat, telephone, email, zecontact);
        });
        break;
    }
    // Rows of other kinds are left as the base cell was dequeued, with nothing filled in.
    case EmployeeSectionKind::Other:
        break;
    // Identity, family and education cells are read-only and need no callbacks.
    default:
        cell->configure(&record, m_isEditable);
        break;
    }
    // Odd rows are tinted, so row 0 is white, row 1 tinted, row 2 white, and so on.
    cell->setBackgroundColor(indexPath.row % 2 == 1 ? colors::recordRowTint : colors::white);
    return cell;
}

// The record arrives by value; the modified copy replaces any earlier edit stored for the same
// path.
void EmployeeTableViewController::recordMaritalStatusEdit(const ui::IndexPath& path, Subproject record,
                                                          std::optional<QString> value)
{
    record.zfamst = std::move(value);
    m_editedData[path] = std::move(record);
}

// All five contact fields are overwritten together, so the cell must pass the current value of
// each, not only the one that changed.
void EmployeeTableViewController::recordContactEdit(const ui::IndexPath& path, Subproject record,
                                                    std::optional<QString> city, std::optional<QString> locat,
                                                    std::optional<QString> telephone,
                                                    std::optional<QString> email,
                                                    std::optional<QString> zecontact)
{
    record.city = std::move(city);
    record.locat = std::move(locat);
    record.telephone = std::move(telephone);
    record.email = std::move(email);
    record.zecontact = std::move(zecontact);
    m_editedData[path] = std::move(record);
}

void EmployeeTableViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath)
{
    selectFamilyRow(indexPath);
}

void EmployeeTableViewController::selectFamilyRow(const ui::IndexPath& indexPath)
{
    if (!m_employeeData)
        return;
    const EmployeeDetail& detail = m_employeeData->details[size_t(indexPath.section)];
    if (employeeSectionKind(detail.title) != EmployeeSectionKind::Family)
        return;
    // Assumes the row is in range for this section's entries.
    const Subproject& member = detail.subproject[size_t(indexPath.row)];
    // Children are not changed from the phone: the dialog's relationship list holds neither.
    if (member.famsa == QStringLiteral("子") || member.famsa == QStringLiteral("女")) {
        // Deselected with animation so the child's row does not stay highlighted, since no dialog
        // opens.
        m_tableView->deselectRow(indexPath, true);
        return;
    }
    showFamilyMemberDialog(member);
}

// Returns the first section whose title matches exactly; with duplicate titles the later ones are
// never found, and before a load the result is nullopt.
std::optional<int> EmployeeTableViewController::sectionTitled(const QString& title) const
{
    if (!m_employeeData)
        return std::nullopt;
    for (size_t i = 0; i < m_employeeData->details.size(); ++i) {
        if (m_employeeData->details[i].title == title)
            return int(i);
    }
    return std::nullopt;
}

// Modes ---------------------------------------------------------------------------------------

void EmployeeTableViewController::toggleEdit()
{
    // The scroll needs a row; with none (nothing loaded, or an empty record) nothing happens,
    // and a second tap while the first one's action waits is the same tap.
    if (m_actionPending || !m_employeeData)
        return;
    // The mode is captured at tap time, so the delayed action saves or enters editing as the tap
    // meant.
    const bool saving = m_isEditable;
    scrollToTopThen([this, saving] {
        if (saving)
            saveContactData();
        else
            enterEditMode();
    });
}

// Looks for the first section with at least one row; for sections with 0 and 3 rows the target is
// {1, 0}. With no rows, the action is dropped and nothing is marked pending.
void EmployeeTableViewController::scrollToTopThen(std::function<void()> action)
{
    std::optional<ui::IndexPath> first;
    for (int section = 0; section < numberOfSections(*m_tableView) && !first; ++section) {
        if (numberOfRows(*m_tableView, section) > 0)
            first = ui::IndexPath{section, 0};
    }
    if (!first)
        return;
    m_tableView->scrollToRow(*first, ui::TableView::ScrollPosition::Middle, true);
    // Set only after the scroll has started; it stays true until the timer's lambda clears it just
    // before running the action.
    m_actionPending = true;
    // The action runs 0.3 s later on the main queue, with this passed as the third argument of
    // runAfter.
    platform::MainQueue::main().runAfter(
        0.3,
        [this, action = std::move(action)] {
            m_actionPending = false;
            action();
        },
        this);
}

// reloadData makes every visible cell run configure again with m_isEditable true.
void EmployeeTableViewController::enterEditMode()
{
    m_isEditable = true;
    m_editButton->setTitle(QStringLiteral("保存"));
    m_tableView->reloadData();
}

void EmployeeTableViewController::finishEditMode(bool saved)
{
    // A failed save leaves editing on, so the user can correct the fields and press "保存" again.
    if (!saved)
        return;
    m_isEditable = false;
    m_editButton->setTitle(QStringLiteral("编辑"));
    // Redrawn now, not when the reload arrives: a reload that fails must not leave editable
    // cells under "编辑".
    m_tableView->endEditing();
    m_tableView->reloadData();
}

// Shows or hides the veil made in viewDidLoad, which locks window input while a write runs.
void EmployeeTableViewController::setLockScreenHidden(bool hidden)
{
    m_lockScreenView->setHidden(hidden);
}

void EmployeeTableViewController::dismissKeyboard()
{
    // Ends editing in any field inside the view, which also dismisses the keyboard.
    ui::Responder::endEditing(view());
}

// A one-button alert; with an empty handler, the button only closes it.
void EmployeeTableViewController::showMessageAlert(const QString& title, const QString& message,
                                                   const QString& action, std::function<void()> handler)
{
    auto* alert = new ui::AlertController(title, message);
    alert->addAction(action, ui::AlertController::ActionStyle::Default, std::move(handler));
    present(alert);
}

} // namespace app
