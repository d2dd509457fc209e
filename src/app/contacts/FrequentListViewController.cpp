/*
 * Shows a frequent-contact list built by the variant's store factory and acts on it according to
 * the pageflag mode. viewDidLoad sets up the right-hand button and the table, with this object as
 * data source and delegate, and then loads the store; every later reload goes through
 * loadFrequentList. In manage mode the button hands the store's names and numbers to an address
 * book, which calls selectContacts back, and swipes and taps delete an entry or open its card. In
 * pick mode, taps and the button fill selectedchangyong, which handOver passes on before the
 * screen pops itself.
 */
#include "app/contacts/FrequentListViewController.h"

#include "app/account/MyInfoViewController.h"
#include "app/contacts/AddressTableViewCell.h"
#include "app/contacts/DirectoryViewController.h"
#include "app/contacts/ContactMarks.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Toasts.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"

namespace app {

// m_dataModel is built from m_variant after the move. This works only because m_variant is
// declared before m_dataModel; reading `variant` here would use a moved-from object.
FrequentListViewController::FrequentListViewController(FrequentListVariant variant, QObject* parent)
    : ui::ViewController(parent)
    , m_variant(std::move(variant))
    , m_dataModel(m_variant.makeStore())
{
}

FrequentListViewController::~FrequentListViewController() = default;

void FrequentListViewController::viewDidLoad()
{
    setTitle(m_variant.title);
    navigationItem().setBackItemTitle(QStringLiteral("返回"));

    // The button has no parent widget; it is placed by handing it to the navigation item below.
    m_rightBarButton = new ui::Button(nullptr, ui::Button::Type::System);
    m_rightBarButton->setTitle(isPickMode() ? QStringLiteral("挑选") : QStringLiteral("新增"));
    m_rightBarButton->setTitleFont(ui::Theme::systemFont(16));
    m_rightBarButton->sizeToFit();
    // The height is fixed at 30, and the width is the fitted title width but never below 30: a
    // title that fits in 24 gets 30, one that needs 48 keeps 48.
    m_rightBarButton->setFixedSize(std::max(30, m_rightBarButton->width()), 30);
    m_rightBarButton->addTarget(this, &FrequentListViewController::rightBarButtonClick);
    // A pick of [name, company] is made by tapping an entry: no right-hand button then.
    m_rightBarButton->setVisible(!(isPickMode() && m_variant.pick == FrequentListVariant::Pick::NameAndCompany));
    navigationItem().setRightItem(m_rightBarButton);

    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, colors::background);
    root->setPalette(palette);

    const int s = ui::Screen::statusBarHeight();
    // Without a navigation controller, a bar height of 44 is assumed, so the table's top is still
    // offset below a bar.
    const int n = navigationController() ? ui::Screen::navigationBarHeight() : 44;
    m_tableView = new ui::TableView(ui::TableView::Style::Plain, root);
    m_tableView->setGeometry(0, s + n, ui::Screen::width(), ui::Screen::height());
    m_tableView->setBackgroundColor(colors::background);
    m_tableView->setSectionHeaderHeight(0);
    m_tableView->setSectionFooterHeight(0);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->registerCell(AddressTableViewCell::reuseIdentifier(), [] { return new AddressTableViewCell; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    // Loading comes last, so the reload reaches a table whose data source and cell type are
    // already set.
    loadFrequentList();
}

void FrequentListViewController::loadFrequentList()
{
    m_dataModel->load();
    // m_tableView is a QPointer, null before viewDidLoad or after the table is gone; the store
    // still loads then.
    if (m_tableView)
        m_tableView->reloadData();
}

void FrequentListViewController::selectContacts(const QStringList& names)
{
    // The address book has saved the list before calling back, so the rows come from reloading the
    // store; the names are only kept.
    selectednumbers = names;
    loadFrequentList();
}

void FrequentListViewController::rightBarButtonClick()
{
    // Manage mode opens the address book; pick mode hands over the ticked names as they stand,
    // even if none are ticked, and pops.
    if (!isPickMode())
        return openAddressBook();
    handOver(selectedchangyong);
    ui::NavigationController::popSelf(this, true);
}

void FrequentListViewController::openAddressBook()
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* book = mainStoryboard().instantiate<DirectoryViewController>(m_variant.addressBookIdentifier);
    if (!book)
        return;
    // Both lists are rebuilt in store order, with one element per entry even when a value is
    // absent, so index i in each refers to the same entry.
    changyongnumbers.clear();
    selectedempnos.clear();
    for (const ChangyongBook& entry : m_dataModel->changyongList) {
        changyongnumbers.append(contactrow::orEmpty(entry.name));
        selectedempnos.append(contactrow::orEmpty(entry.number));
    }
    book->selectednumbers = changyongnumbers;
    book->selectedempnos = selectedempnos;
    book->delegate = this;
    book->pageflagc = QStringLiteral("1");
    navigation->push(book, true);
}

void FrequentListViewController::togglePick(int row)
{
    // Picks are keyed by name, so two entries with the same name tick and untick together. The row
    // was range-checked by didSelect.
    const QString name = contactrow::orEmpty(m_dataModel->changyongList[std::size_t(row)].name);
    const qsizetype i = selectedchangyong.indexOf(name);
    if (i < 0)
        selectedchangyong.append(name);
    else
        selectedchangyong.removeAt(i);
    // Only the tapped row is reloaded, so cellForRow redraws just its tick mark.
    m_tableView->reloadRows({ui::IndexPath{0, row}}, ui::TableView::RowAnimation::Automatic);
}

void FrequentListViewController::showContactCard(int row)
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation || row < 0 || std::size_t(row) >= m_dataModel->changyongList.size())
        return;
    auto* card = mainStoryboard().instantiate<MyInfoViewController>(QStringLiteral("MyInfoViewController"));
    if (!card)
        return;
    const ChangyongBook& entry = m_dataModel->changyongList[std::size_t(row)];
    card->username = contactrow::orEmpty(entry.name);
    card->company = contactrow::orEmpty(entry.company);
    card->dept = contactrow::orEmpty(entry.dept);
    card->number = contactrow::orEmpty(entry.number);
    card->isother = true;
    navigation->push(card, true);
}

void FrequentListViewController::deleteEntry(int row)
{
    auto& list = m_dataModel->changyongList;
    if (row < 0 || std::size_t(row) >= list.size())
        return;
    // The entry leaves the in-memory list before the save, so the save writes the list without it.
    list.erase(list.begin() + row);
    if (!m_dataModel->save()) {
        // Show what the file still holds rather than a deletion that did not happen.
        showToast(this, QStringLiteral("保存失败"));
        list.clear();
        loadFrequentList();
        return;
    }
    // The list is already one shorter, so the table's row count after the fade agrees with
    // numberOfRows.
    m_tableView->deleteRows({ui::IndexPath{0, row}}, ui::TableView::RowAnimation::Fade);
}

int FrequentListViewController::numberOfRows(ui::TableView&, int)
{
    return int(m_dataModel->changyongList.size());
}

ui::TableViewCell* FrequentListViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // The cast relies on viewDidLoad registering AddressTableViewCell under this identifier.
    auto* cell = static_cast<AddressTableViewCell*>(table.dequeueReusableCell(AddressTableViewCell::reuseIdentifier()));
    cell->setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
    cell->setBackgroundColor(colors::white);
    const auto& list = m_dataModel->changyongList;
    // An out-of-range row still returns a styled cell, just without contents.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= list.size())
        return cell;
    const ChangyongBook& entry = list[std::size_t(indexPath.row)];
    cell->setChangyongContentsModel(entry);
    // Only TickNames pick mode shows a mark; NameAndCompany hands over on tap, so it has nothing
    // to tick.
    if (isPickMode() && m_variant.pick == FrequentListVariant::Pick::TickNames) {
        cell->changyongimageModel = selectedchangyong.contains(contactrow::orEmpty(entry.name)) ? contactrow::kTicked : contactrow::kUnticked;
        cell->imageView1()->setImage(contactMarkImage(*cell->changyongimageModel));
    }
    return cell;
}

bool FrequentListViewController::canEditRow(ui::TableView&, const ui::IndexPath&)
{
    // Swipe-delete exists only in manage mode; commitDelete checks the mode again.
    return !isPickMode();
}

QString FrequentListViewController::titleForDeleteConfirmation(ui::TableView&, const ui::IndexPath&)
{
    return QStringLiteral("左滑删除");
}

void FrequentListViewController::commitDelete(ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto& list = m_dataModel->changyongList;
    if (isPickMode() || indexPath.row < 0 || std::size_t(indexPath.row) >= list.size())
        return;
    // An entry without a name asks with an empty name after the prompt.
    const QString name = list[std::size_t(indexPath.row)].name.value_or(QString());
    auto* alert = new ui::AlertController(QStringLiteral("是否删除") + name);
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    // The row is captured now but used after confirmation; deleteEntry re-checks it against the
    // list as it is then.
    const int row = indexPath.row;
    alert->addAction(QStringLiteral("删除"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this, row] { deleteEntry(row); }));
    present(alert);
}

std::optional<double> FrequentListViewController::heightForRow(ui::TableView&, const ui::IndexPath&)
{
    // Every row has the same height, whatever the entry holds.
    return contactrow::kHeight;
}

std::optional<double> FrequentListViewController::heightForHeader(ui::TableView&, int)
{
    // Zero here agrees with the zero section header and footer heights set in viewDidLoad.
    return 0.0;
}

std::optional<double> FrequentListViewController::heightForFooter(ui::TableView&, int)
{
    return 0.0;
}

void FrequentListViewController::didSelect(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // Deselecting comes first, so the highlight clears even for a row that is then ignored.
    table.deselectRow(indexPath, true);
    const auto& list = m_dataModel->changyongList;
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= list.size())
        return;
    if (!isPickMode())
        return showContactCard(indexPath.row);
    if (m_variant.pick == FrequentListVariant::Pick::TickNames)
        return togglePick(indexPath.row);
    const ChangyongBook& entry = list[std::size_t(indexPath.row)];
    // NameAndCompany replaces any preset picks with exactly two texts, the name and then the
    // company.
    selectedchangyong = {contactrow::orEmpty(entry.name), contactrow::orEmpty(entry.company)};
    handOver(selectedchangyong);
    ui::NavigationController::popSelf(this, true);
}

} // namespace app
