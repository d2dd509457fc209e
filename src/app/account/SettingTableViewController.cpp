/*
 * Builds the settings table once, from the fixed caption table kRows. viewDidLoad creates one cell
 * per caption and keeps them in m_cells, and the data-source methods hand them out by index path,
 * so the table never builds or reuses cells itself. didSelect maps each index path to one of three
 * things: a storyboard screen opened through pushScreen, a toast, or a sign-out confirmation. The
 * controller owns the cells and deletes them when it is destroyed.
 */
#include "app/account/SettingTableViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/PageflagScreen.h"
#include "app/core/User.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Theme.h"

#include <QHBoxLayout>

namespace app {

namespace {

// Three sections: the account card with the version, the account screens, and sign-out.
// viewDidLoad and didSelect refer to rows by their position here, so moving a caption changes
// which screen its row opens.
const QStringList kRows[3] = {
    {QStringLiteral("个人信息"), QStringLiteral("当前版本")},
    {QStringLiteral("修改密码"), QStringLiteral("Notes账号解锁"), QStringLiteral("常用审核人员"),
     QStringLiteral("常用代理人员"), QStringLiteral("Notes代理人")},
    {QStringLiteral("退出登录")},
};

} // namespace

SettingTableViewController::SettingTableViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

// If viewDidLoad never ran, m_cells is empty and nothing is deleted.
SettingTableViewController::~SettingTableViewController()
{
    // The cells are the screen's own, not the table's.
    for (auto& section : m_cells)
        for (ui::TableViewCell* cell : section)
            delete cell;
}

QString SettingTableViewController::rowTitle(const ui::IndexPath& indexPath)
{
    // A section outside 0–2 gives an empty string. QStringList::value also gives an empty string
    // for a row past the section's end, so {0, 5} yields "".
    if (indexPath.section < 0 || indexPath.section >= 3)
        return {};
    return kRows[indexPath.section].value(indexPath.row);
}

QWidget* SettingTableViewController::loadView()
{
    m_tableView = new ui::TableView(ui::TableView::Style::Grouped);
    m_tableView->setBackgroundColor(backgroundGray);
    return m_tableView;
}

void SettingTableViewController::viewDidLoad()
{
    setTitle(QStringLiteral("设置"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));

    // Fills m_cells in kRows order, so m_cells[s][r] is the cell for kRows[s][r]; cellForRow
    // depends on this.
    for (int section = 0; section < 3; ++section) {
        m_cells.emplace_back();
        for (int row = 0; row < kRows[section].size(); ++row) {
            auto* cell = new ui::TableViewCell;
            cell->textLabel()->setText(kRows[section][row]);
            // The sign-out row is centred in the theme colour and has no indicator. Every other
            // row except the version row (0, 1) gets a disclosure indicator.
            if (section == 2) {
                cell->textLabel()->setAlignment(Qt::AlignCenter);
                cell->textLabel()->setTextColor(colors::theme);
            } else if (!(section == 0 && row == 1)) {
                cell->setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
            }
            m_cells.back().push_back(cell);
        }
    }
    // The version row shows the short version text in a label at its right.
    ui::TableViewCell* versionCell = m_cells[0][1];
    // The label's parent is the version cell's content view, so the cell owns the label.
    m_versionLabel = new ui::Label(versionCell->contentView());
    m_versionLabel->setTextColor(colors::secondaryText);
    m_versionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch pushes the label to the right edge, 15 points in from the cell's edge.
    auto* row = new QHBoxLayout(versionCell->contentView());
    row->setContentsMargins(0, 0, 15, 0);
    row->addStretch(1);
    row->addWidget(m_versionLabel);
    m_versionLabel->setText(platform::AppInfo::shortVersion());

    // The data source and delegate are set only after m_cells is complete, so the table's first
    // queries find every cell.
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

int SettingTableViewController::numberOfSections(ui::TableView&)
{
    return 3;
}

int SettingTableViewController::numberOfRows(ui::TableView&, int section)
{
    return section >= 0 && section < 3 ? int(kRows[section].size()) : 0;
}

ui::TableViewCell* SettingTableViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath)
{
    // at() throws std::out_of_range for an index path outside m_cells instead of returning null.
    return m_cells.at(indexPath.section).at(indexPath.row);
}

std::optional<double> SettingTableViewController::heightForHeader(ui::TableView&, int)
{
    // Every section gets the same 0.5 header and 12 footer, whatever its index.
    return 0.5;
}

std::optional<double> SettingTableViewController::heightForFooter(ui::TableView&, int)
{
    return 12;
}

void SettingTableViewController::pushScreen(const QString& identifier, const char* pageflag)
{
    // Returns without opening anything when this screen is not inside a navigation stack.
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    ui::ViewController* screen = mainStoryboard().instantiate(identifier);
    if (!screen)
        return;
    // The flag is applied only when one is given and the screen is a PageflagScreen; otherwise the
    // screen is pushed as built.
    if (auto* list = dynamic_cast<PageflagScreen*>(screen); list && pageflag)
        list->setPageflag(QString::fromLatin1(pageflag));
    screen->setHidesBottomBarWhenPushed(true);
    navigation->push(screen);
}

void SettingTableViewController::didSelect(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // Deselects first, with animation, so the row does not stay highlighted when the user comes
    // back.
    table.deselectRow(indexPath, true);
    if (indexPath.section == 0 && indexPath.row == 0) {
        pushScreen(QStringLiteral("MyInfoViewController"));
    } else if (indexPath.section == 1 && indexPath.row == 0) {
        pushScreen(QStringLiteral("ModifyPasswordViewController"));
    } else if (indexPath.section == 1 && indexPath.row == 1) {
        pushScreen(QStringLiteral("UnlockNotesViewController"));
    } else if (indexPath.section == 1 && indexPath.row == 2) {
        // "2" opens the list for keeping entries rather than for picking one.
        pushScreen(QStringLiteral("ChangyongfuheViewController"), "2");
    } else if (indexPath.section == 1 && indexPath.row == 3) {
        pushScreen(QStringLiteral("ChangyongagentViewController"), "2");
    } else if (indexPath.section == 1 && indexPath.row == 4) {
        // Only users of level 1 reach the Notes delegation screen; every other level gets the
        // toast instead.
        if (User::shared().level() == 1)
            pushScreen(QStringLiteral("NotesagentViewController"));
        else
            showToast(this, QStringLiteral("您无notes账号，不能使用此功能"));
    } else if (indexPath.section == 2) {
        // Sign-out asks first. "取消" only closes the alert, and "确认" runs logOut.
        auto* alert = new ui::AlertController(QStringLiteral("是否退出登录"));
        alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
        alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                         platform::bound(this, [this] { logOut(); }));
        present(alert);
    }
}

// Clears the shared user's session before showing the sign-in screen from this controller.
void SettingTableViewController::logOut()
{
    User::shared().signOut();
    presentLoginScreen(this);
}

} // namespace app
