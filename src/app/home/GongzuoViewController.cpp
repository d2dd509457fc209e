/*
 * Drives the workbench: a table with one row per card, each row a grid of tiles built from fixed
 * name, picture and code triples. A tile tap comes back through the cell's closure into
 * openWorkbenchItem, which turns the numeric code into a screen, special-casing the notice lists,
 * the address book and the blank tiles, and opens it through openFeature. The cards are built once
 * in the constructor and never change.
 */
#include "app/home/GongzuoViewController.h"

#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/home/FeatureScreens.h"
#include "platform/foundation/Bound.h"

#include <map>

namespace app {

namespace {

// A tile is a string map with keys "name", "pic" and "vcstring"; the code is kept as text and
// parsed only on tap.
Tile tile(const char* name, const char* pic, const char* code)
{
    return {{QStringLiteral("name"), QString::fromUtf8(name)},
            {QStringLiteral("pic"), QString::fromLatin1(pic)},
            {QStringLiteral("vcstring"), QString::fromLatin1(code)}};
}

// Maps each tile code that has its own screen to that screen's storyboard identifier; 101, 105 and
// 208 are absent because openWorkbenchItem handles them before this lookup.
const std::map<int, const char*>& screensByCode()
{
    // Built on the first call and shared afterwards.
    static const std::map<int, const char*> table = {
        {102, "SalaryInfoViewController"},   {103, "QuestionViewController"},
        {104, "MeetingManagerViewController"}, {106, "SampleViewController"},
        {107, "ZhanbanSendViewController"},  {109, "KaoqingViewController"},
        {110, "TrainingViewController"},     {201, "QingjiaSendViewController"},
        {203, "JiabanViewController"},       {204, "ChuqingSendViewController"},
        {205, "ChuchaiViewController"},      {206, "ChuchaiyanqiViewController"},
        {207, "ScheduleViewController"},     {209, "EmployeeTableViewController"},
        {301, "PaicheSendViewController"},   {302, "DingpiaoViewController"},
        {303, "GzzdViewController"},         {401, "QieSongdianViewController"},
    };
    return table;
}

} // namespace

// m_books is const and filled here, so the table's row count is fixed from construction.
GongzuoViewController::GongzuoViewController(QObject* parent)
    : ui::ViewController(parent), m_books(cards())
{
}

std::vector<BookPreview> GongzuoViewController::cards()
{
    // Four cards in display order, each with four or eight tiles; the last card pads its one real
    // tile with three blank tiles, codes 402 to 404.
    return {
        {QStringLiteral("通用管理"),
         {tile("总部公告", "gongao.png", "101"), tile("公司公告", "gsgonggao.png", "105"),
          tile("会议管理", "meeting.png", "104"), tile("薪资查询", "gongzi.png", "102"),
          tile("考勤查询", "attendanceQuery.png", "109"), tile("培训记录", "TrainingRecords.png", "110"),
          tile("取样记录", "quyang.png", "106"), tile("栈板管理", "zhanban.png", "107")}},
        {QStringLiteral("人事管理"),
         {tile("排班", "check_query_a.png", "207"), tile("加班", "jiaban.png", "203"),
          tile("出勤", "chuqin.png", "204"), tile("请假", "qingjia.png", "201"),
          tile("出差", "chuchai.png", "205"), tile("出差延期", "chuchaiyanqi.png", "206"),
          tile("员工资料", "employee.png", "209"), tile("通讯录", "tongxunlu.png", "208")}},
        {QStringLiteral("总务管理"),
         {tile("公务派车", "paiche.png", "301"), tile("订票核定", "dingpiao.png", "302"),
          tile("规章制度", "guizhangzhidu.png", "303"), tile("问卷调查", "wenjuan.png", "103")}},
        {QStringLiteral("检修管理"),
         {tile("切送电", "songdian2.png", "401"), tile("", "kongbai.png", "402"),
          tile("", "kongbai.png", "403"), tile("", "kongbai.png", "404")}},
    };
}

QWidget* GongzuoViewController::loadView()
{
    auto* root = new QWidget;
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, colors::white);
    root->setPalette(palette);
    // The table is a child of a plain white root and gets its frame only in viewDidLayoutSubviews.
    m_tableView = new ui::TableView(ui::TableView::Style::Plain, root);
    return root;
}

void GongzuoViewController::viewDidLoad()
{
    setTitle(QStringLiteral("工作台"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->setBackgroundColor(colors::white);
    // Every row dequeues this identifier, so cellForRow can cast the result to MyTableViewCell.
    m_tableView->registerCell(QStringLiteral("myCell"), [] { return new MyTableViewCell(QStringLiteral("myCell")); });
    m_tableView->setEstimatedRowHeight(44);
    // Row height is automatic, with 44 as the estimate until each grid has measured itself.
    m_tableView->setRowHeight(ui::TableView::automaticDimension);
}

void GongzuoViewController::viewDidLayoutSubviews()
{
    // Insets are not adjusted for the bars: the table sits between them.
    const QMargins safe = safeAreaInsets();
    const QRect area = view()->rect().adjusted(0, safe.top(), 0, -safe.bottom());
    // Setting the frame only when it changes keeps a layout pass from starting another.
    if (m_tableView->geometry() != area)
        m_tableView->setGeometry(area);
}

int GongzuoViewController::numberOfRows(ui::TableView&, int)
{
    return int(m_books.size());
}

ui::TableViewCell* GongzuoViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<MyTableViewCell*>(table.dequeueReusableCell(QStringLiteral("myCell")));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // The grid measures itself at the table's width.
    cell->resize(table.width(), qMax(1, cell->height()));
    const BookPreview& book = m_books.at(size_t(indexPath.row));
    cell->configure(book.title, book.images);
    // Each reuse replaces the closure, so a tap always reaches this controller's openWorkbenchItem
    // with the tapped tile's code.
    cell->gotoViewControllerCardClosure = platform::bound(this, [this](const QString& code) { openWorkbenchItem(code); });
    return cell;
}

std::optional<double> GongzuoViewController::heightForFooter(ui::TableView&, int)
{
    // No footer space between cards.
    return 0.0;
}

void GongzuoViewController::openWorkbenchItem(const QString& code)
{
    bool isNumber = false;
    // Parsed in base 10; a non-numeric code leaves isNumber false and every numeric branch below
    // is skipped, which ends in the toast.
    const int value = code.toInt(&isNumber, 10);
    // Blank tiles (402–404) and code 304 return silently, with no toast.
    if (isNumber && (value == 304 || (value >= 402 && value <= 404)))
        return;
    if (isNumber && (value == 101 || value == 105)) {
        // 101 opens the headquarters list (flag 1), 105 the company list (flag 2), each titled
        // with its tile's caption.
        openFeature(this, noticeListScreen(value == 101 ? 1 : 2,
                                           value == 101 ? QStringLiteral("总部公告") : QStringLiteral("公司公告")));
        return;
    }
    if (isNumber && value == 208) {
        FeatureScreen contacts = featureScreen(QStringLiteral("ContactViewController"));
        // The address book gets its page flag as the string "2", set as a property before the
        // push.
        contacts.settings = {{"pageflagc", QStringLiteral("2")}};
        openFeature(this, contacts);
        return;
    }
    // Any other code goes through the table; for example "109" finds KaoqingViewController, which
    // opens with the tab bar hidden per featureScreen.
    const auto it = isNumber ? screensByCode().find(value) : screensByCode().end();
    if (it == screensByCode().end()) {
        showToast(this, QStringLiteral("此功能暂未开通"));
        return;
    }
    openFeature(this, featureScreen(QString::fromLatin1(it->second)));
}

} // namespace app
