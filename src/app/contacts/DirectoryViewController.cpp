/*
 * Runs the employee directory screen: viewDidLoad lays out the search bar, an optional band of
 * ticked names and the table, then requests the directory and loads the frequent list. Replies
 * pass a request stamp, so only the newest is parsed and handed to groupDirectory. groupDirectory
 * waits for the pinyin tables, groups people by initial, and builds the display order and search
 * keys that the table callbacks and search read. Selection lives in three lists kept in step by
 * index: the two string lists and the store's entries. Choosing saves the store, hands the names
 * to the delegate and pops the screen.
 */
#include "app/contacts/DirectoryViewController.h"

#include "app/account/MyInfoViewController.h"
#include "app/contacts/AddressTableViewCell.h"
#include "app/contacts/ContactMarks.h"
#include "app/contacts/Person.h"
#include "app/contacts/PinyinWarmUp.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Toasts.h"
#include "app/widgets/PinyinSortString.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/MainQueue.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Theme.h"

#include <QPainter>

namespace app {

namespace {

const QString kHeaderIdentifier = QStringLiteral("DirectoryHeader");
constexpr int kSearchHeight = 60;
// The band and table begin 61 points below the navigation bar, one point under the 60-point search
// bar.
constexpr int kBandTop = 61;
constexpr int kBandHeight = 45;
constexpr double kHeaderHeight = 28;

// The initial above each group.
class DirectoryHeaderView : public QWidget {
public:
    DirectoryHeaderView()
        : m_label(new ui::Label(this))
    {
        m_label->setFont(ui::Theme::systemFont(15));
        m_label->setTextColor(colors::black);
    }
    void setText(const QString& text) { m_label->setText(text); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colors::background); }
    void resizeEvent(QResizeEvent*) override
    {
        // The label is inset 20 points, matching the rows' 20-point separator inset. The width is
        // clamped at zero for a header narrower than the inset.
        m_label->setGeometry(20, 0, std::max(0, width() - 20), height());
    }

private:
    ui::Label* m_label;
};

ui::Button* barButton(const QString& title)
{
    auto* button = new ui::Button(nullptr, ui::Button::Type::System);
    button->setTitle(title);
    button->setTitleFont(ui::Theme::systemFont(16));
    // 30 x 30 pt, widened to fit a longer title, which would otherwise be cut.
    button->sizeToFit();
    // A title measuring 64 wide keeps 64, and a 20-wide one is widened to 30.
    button->setFixedSize(std::max(30, button->width()), 30);
    return button;
}

void showTick(AddressTableViewCell* cell, bool ticked)
{
    // The mark's name is stored on the cell as well as drawn, so the cell's model and its image
    // agree.
    cell->addressimageModel = ticked ? contactrow::kTicked : contactrow::kUnticked;
    cell->imageView1()->setImage(contactMarkImage(*cell->addressimageModel));
}

// A blank widget used as a fixed gap between two bar buttons.
QWidget* fixedSpace(int width)
{
    auto* space = new QWidget;
    space->setFixedSize(width, 30);
    return space;
}

} // namespace

// m_dataModel stays null when the variant gives no makeStore. viewDidLoad and
// toggleContactSelection check for that.
DirectoryViewController::DirectoryViewController(DirectoryVariant variant, QObject* parent)
    : ui::ViewController(parent)
    , m_variant(std::move(variant))
    , m_dataModel(m_variant.makeStore ? m_variant.makeStore() : nullptr)
{
}

DirectoryViewController::~DirectoryViewController() = default;

void DirectoryViewController::viewDidLoad()
{
    setTitle(QStringLiteral("通讯录"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    setUpBarButtons();
    buildDirectoryViews();
    // Built while the directory is on its way.
    whenPinyinReady(this, [] {});
    loadDirectory();
    if (m_dataModel)
        m_dataModel->load();
    // Last, so the band shows the names the opener put in selectednumbers.
    updateBand();
}

void DirectoryViewController::setUpBarButtons()
{
    // Select mode, or a variant with selectButtonsInEveryMode, gets 选择, a 25-point gap and 更新数据.
    // Otherwise there is a single 更新数据 button that asks before reloading.
    const bool selectButtons = isSelectMode() || m_variant.selectButtonsInEveryMode;
    m_rightBarButton = barButton(selectButtons ? QStringLiteral("选择") : QStringLiteral("更新数据"));
    m_rightBarButton->addTarget(this, &DirectoryViewController::rightBarButtonClick);
    if (!selectButtons) {
        navigationItem().setRightItem(m_rightBarButton);
        return;
    }
    m_rightBarButtonr = barButton(QStringLiteral("更新数据"));
    m_rightBarButtonr->addTarget(this, &DirectoryViewController::rightBarButtonClickr);
    navigationItem().setRightItems({m_rightBarButton, fixedSpace(25), m_rightBarButtonr});
}

void DirectoryViewController::buildDirectoryViews()
{
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, colors::background);
    root->setPalette(palette);

    const int s = ui::Screen::statusBarHeight();
    // n falls back to 44 when there is no navigation controller. band is 0 in browse mode, so the
    // table moves up into the band's place.
    const int n = navigationController() ? ui::Screen::navigationBarHeight() : 44;
    const int w = ui::Screen::width();
    const int h = ui::Screen::height();
    const int band = isSelectMode() ? kBandHeight : 0;

    m_searchBar = new ui::SearchBar(root);
    m_searchBar->setGeometry(0, s + n, w, kSearchHeight);
    m_searchBar->setPlaceholder(QStringLiteral("搜索"));
    m_searchBar->textDidChange = [this](ui::SearchBar*, const QString& text) { search(text); };
    m_searchBar->didBeginEditing = [](ui::SearchBar* bar) {
        bar->setShowsCancelButton(true);
        bar->cancelButton()->setTitle(QStringLiteral(" 取 消 "));
    };
    m_searchBar->cancelClicked = [this](ui::SearchBar*) { cancelSearch(); };

    if (isSelectMode()) {
        m_view1 = new QWidget(root);
        // The band sits at kBandTop, where the table itself would start in browse mode.
        m_view1->setGeometry(0, s + n + kBandTop, w, kBandHeight);
        m_view1->setAutoFillBackground(true);
        QPalette white = m_view1->palette();
        white.setColor(QPalette::Window, colors::white);
        m_view1->setPalette(white);
        auto* line = new QWidget(m_view1);
        line->setGeometry(0, kBandHeight - 1, w, 1);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(colors::lightBorder.name()));
        m_textview = new ui::TextView(m_view1);
        // Side margins are 16 points, and the view is one point shorter than the band so the
        // bottom line stays visible.
        m_textview->setGeometry(16, 0, w - 32, kBandHeight - 1);
        m_textview->setEditable(false);
        m_textview->setSelectable(false);
        m_textview->setTextFont(ui::Theme::systemFont(16));
        m_textview->setScrollEnabled(true);
        m_textview->setBackgroundColor(colors::white);
    }

    m_tableView = new ui::TableView(ui::TableView::Style::Plain, root);
    // With a 20-point status bar and a 44-point navigation bar, select mode puts the table at
    // 20+44+61+45 = 170 and browse mode at 125.
    const int top = s + n + kBandTop + band;
    m_tableView->setGeometry(0, top, w, h - top);
    // Both default heights are zero. heightForHeader supplies 28 per group.
    m_tableView->setSectionHeaderHeight(0);
    m_tableView->setSectionFooterHeight(0);
    m_tableView->registerCell(AddressTableViewCell::reuseIdentifier(), [] { return new AddressTableViewCell; });
    m_tableView->registerHeaderFooterView(kHeaderIdentifier, [] { return new DirectoryHeaderView; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void DirectoryViewController::loadDirectory()
{
    // An empty JSON object: the whole directory comes back from one request with no parameters.
    requestDirectory(m_variant.requestPath, Json::object());
}

void DirectoryViewController::directoryArrived(std::vector<AddressBook> records)
{
    groupDirectory(records);
}

void DirectoryViewController::requestDirectory(const QString& path, Json parameters)
{
    // A newer request replaces the session; only its reply counts.
    const auto stamp = m_directoryStamp.next();
    showLoadingToast(this);
    // isloadcached travels with each request. confirmDirectoryReload clears it before reloading.
    DirectoryRequest request{path, std::move(parameters), m_variant.timeoutSeconds, isloadcached};
    m_directorySession = app::requestDirectory(
        request,
        platform::bound(this, [this, stamp](const AppResponse& response) {
            // A reply from a request that a newer one or cancelDirectoryRequest has superseded
            // returns here, leaving the toast to the newer request.
            if (!m_directoryStamp.isCurrent(stamp))
                return;
            hideLoadingToast(this);
            applyDirectoryReply(response);
        }),
        platform::bound(this, [this, stamp](qint64 code, const QString& message) {
            if (!m_directoryStamp.isCurrent(stamp))
                return;
            hideLoadingToast(this);
            showFailure(code, message);
        }));
}

void DirectoryViewController::cancelDirectoryRequest()
{
    // Invalidating the stamp makes a reply that is still queued return early. The session object
    // is then dropped.
    m_directoryStamp.invalidate();
    m_directorySession.reset();
    hideLoadingToast(this);
}

void DirectoryViewController::applyDirectoryReply(const AppResponse& response)
{
    // parseDirectory reports a decoding failure through the first callback and the records through
    // the second.
    parseDirectory(
        response, [this](qint64 code, const QString& message) { showFailure(code, message); },
        [this](std::vector<AddressBook> records) { directoryArrived(std::move(records)); });
}

void DirectoryViewController::showFailure(qint64, const QString& message)
{
    // Every failure, code 9 included, is a toast here.
    showToast(this, message);
}

void DirectoryViewController::groupDirectory(const std::vector<AddressBook>& records)
{
    // The first directory of a run waits for the pinyin tables, built off the main thread; the
    // screen is busy meanwhile, and only the newest directory is shown.
    const quint64 grouping = ++m_groupings;
    if (!isPinyinReady()) {
        showLoadingToast(this);
        // The records are copied into the lambda, because the caller's vector may be gone once
        // pinyin is ready. A later groupDirectory call bumps m_groupings, which turns this one
        // into a no-op.
        whenPinyinReady(this, [this, records, grouping] {
            if (grouping != m_groupings)
                return;
            hideLoadingToast(this);
            groupDirectory(records);
        });
        return;
    }
    // Persons are built in reply order. m_allDataSource holds raw pointers into them, so it is
    // cleared and rebuilt each time m_addressSource is replaced.
    std::vector<std::shared_ptr<Person>> addressSourcea;
    addressSourcea.reserve(records.size());
    for (const AddressBook& record : records)
        addressSourcea.push_back(std::make_shared<Person>(record));
    m_addressSource = std::move(addressSourcea);
    m_allDataSource.clear();
    m_displayOrder.clear();

    if (m_addressSource.empty()) {
        // The grouping's own "empty source" alert.
        PinyinSortString::sortAndGroupForArray({}, QStringLiteral("name"));
    } else {
        std::vector<PinyinSortString> entries;
        entries.reserve(m_addressSource.size());
        for (std::size_t i = 0; i < m_addressSource.size(); ++i) {
            PinyinSortString entry;
            // A missing name sorts as an empty string.
            entry.string = m_addressSource[i]->name.value_or(QString());
            // model carries the record's index in m_addressSource, so each sorted entry can be
            // mapped back to its Person.
            entry.model = qlonglong(i);
            entries.push_back(std::move(entry));
        }
        entries = PinyinSortString::sortAsInitialWithArray(std::move(entries));
        // Points into entries, which stays alive until this block ends.
        std::map<QString, std::vector<const PinyinSortString*>> byInitial;
        for (const PinyinSortString& entry : entries) {
            // Within a group, rows keep the sorted order of entries.
            m_allDataSource[entry.initial].push_back(m_addressSource[std::size_t(entry.model.toLongLong())].get());
            byInitial[entry.initial].push_back(&entry);
        }
        QStringList initials;
        for (const auto& [initial, group] : m_allDataSource)
            initials << initial;
        // std::map orders keys by plain QString comparison, so the shown order of initials comes
        // from sortForStringAry instead.
        m_indexDataSource = PinyinSortString::sortForStringAry(initials);
        m_searchEntries.clear();
        m_searchEntries.reserve(entries.size());
        // m_displayOrder and m_searchEntries are filled group by group in the same order, so
        // search result i is m_displayOrder[i].
        for (const QString& initial : m_indexDataSource) {
            for (const PinyinSortString* entry : byInitial[initial]) {
                m_displayOrder.push_back(m_addressSource[std::size_t(entry->model.toLongLong())]);
                m_searchEntries.push_back({entry->string, entry->englishString});
            }
        }
    }
    // With no records, the index and search lists left from an earlier directory are emptied too,
    // leaving zero sections.
    if (m_addressSource.empty()) {
        m_indexDataSource.clear();
        m_searchEntries.clear();
    }
    if (m_tableView)
        m_tableView->reloadData();
    // The search keys are made once the directory shows, or at the first keystroke if sooner.
    m_searchReady = false;
    // Deferred to the main queue. search calls prepareSearch itself if a keystroke comes first.
    platform::MainQueue::main().runAsync([this] { prepareSearch(); }, this);
}

void DirectoryViewController::prepareSearch()
{
    // Runs once per directory: whichever comes first, the queued call or the first search, builds
    // the keys, and the other returns here.
    if (m_searchReady)
        return;
    m_pinyinSearch.setEntries(m_searchEntries);
    // The entries are needed only once per directory, so they are cleared after handing them over.
    m_searchEntries.clear();
    m_searchReady = true;
}

void DirectoryViewController::search(const QString& text)
{
    m_searchDataSource.clear();
    // Spaces alone search for nothing: the grouped view stays.
    m_isSearch = !text.trimmed().isEmpty();
    prepareSearch();
    if (m_isSearch) {
        // Result indexes are positions in m_displayOrder, the order in which groupDirectory gave
        // the entries.
        for (int i : m_pinyinSearch.search(text))
            m_searchDataSource.push_back(m_displayOrder[std::size_t(i)]);
    } else {
        // This copy is unused while m_isSearch is false, because personAt then reads the groups.
        m_searchDataSource = m_displayOrder;
    }
    m_tableView->reloadData();
}

void DirectoryViewController::cancelSearch()
{
    m_searchBar->setShowsCancelButton(false);
    m_isSearch = false;
    m_searchBar->setText(QString());
    m_searchBar->endEditing();
    m_tableView->reloadData();
}

Person* DirectoryViewController::personAt(const ui::IndexPath& indexPath) const
{
    // While searching there is one section whose rows index m_searchDataSource. Otherwise section
    // picks an initial and row picks a member of its group. Out-of-range paths give null.
    if (m_isSearch) {
        if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= int(m_searchDataSource.size()))
            return nullptr;
        return m_searchDataSource[std::size_t(indexPath.row)].get();
    }
    if (indexPath.section < 0 || indexPath.section >= m_indexDataSource.size())
        return nullptr;
    const auto group = m_allDataSource.find(m_indexDataSource[indexPath.section]);
    if (group == m_allDataSource.end() || indexPath.row < 0 || indexPath.row >= int(group->second.size()))
        return nullptr;
    return group->second[std::size_t(indexPath.row)];
}

void DirectoryViewController::toggleContactSelection(Person* person, const ui::IndexPath& row)
{
    if (!person)
        return;
    // Selection is keyed by job number. People without one all share the empty string, so ticking
    // one ticks them all.
    const QString number = contactrow::orEmpty(person->number);
    const qsizetype i = selectedempnos.indexOf(number);
    std::vector<ChangyongBook> noList;
    // Without a store, edits go to a throwaway local list so the same code path runs.
    auto& list = m_dataModel ? m_dataModel->changyongList : noList;
    if (i < 0) {
        selectednumbers.append(contactrow::orEmpty(person->name));
        selectedempnos.append(number);
        if (m_dataModel)
            list.emplace_back(person->name, person->company, person->number, person->dept);
    } else {
        // The three lists should run in step, but the file may not match what the opener
        // handed in: remove only where the index exists.
        if (i < selectednumbers.size())
            selectednumbers.removeAt(i);
        if (i < selectedempnos.size())
            selectedempnos.removeAt(i);
        if (std::size_t(i) < list.size())
            list.erase(list.begin() + i);
    }
    updateBand();
    // Every row of the same job number shows the same mark, so they all change with this one.
    // Only the mark changes and the rows keep their heights: the rows on screen get it in place
    // (rows off screen take it when they are shown), so a tap costs the same in a directory of
    // any size.
    const bool ticked = selectedempnos.contains(number);
    bool tappedRowShown = false;
    for (const ui::IndexPath& shownRow : m_tableView->indexPathsForVisibleRows()) {
        const Person* shown = personAt(shownRow);
        auto* cell = dynamic_cast<AddressTableViewCell*>(m_tableView->cellForRow(shownRow));
        if (!shown || !cell || contactrow::orEmpty(shown->number) != number)
            continue;
        showTick(cell, ticked);
        // Records whether the tapped path itself was among the rows updated in place.
        tappedRowShown = tappedRowShown || shownRow == row;
    }
    // When the tapped row is off screen, it is reloaded so its mark is drawn on the normal path.
    if (!tappedRowShown)
        m_tableView->reloadRows({row}, ui::TableView::RowAnimation::Automatic);
}

void DirectoryViewController::updateBand()
{
    // The band lists the ticked names joined by commas, e.g. "王芳,Alice".
    if (m_textview)
        m_textview->setText(selectednumbers.join(u','));
}

void DirectoryViewController::rightBarButtonClick()
{
    // The first button's action follows the same test as setUpBarButtons.
    if (isSelectMode() || m_variant.selectButtonsInEveryMode)
        choose();
    else
        confirmDirectoryReload();
}

void DirectoryViewController::rightBarButtonClickr()
{
    // Only connected when there are two buttons, so this always asks before reloading.
    confirmDirectoryReload();
}

void DirectoryViewController::choose()
{
    // After a failed save the screen stays open, and the lists are reset to what the file holds,
    // dropping the ticks made in this visit.
    if (!m_dataModel->save()) {
        showToast(this, QStringLiteral("保存失败"));
        reloadFromFile();
        return;
    }
    // When no delegate is set, nothing is handed back, but the screen still closes.
    if (myDelegate* target = delegate.get())
        target->selectContacts(selectednumbers);
    ui::NavigationController::popSelf(this, true);
}

void DirectoryViewController::reloadFromFile()
{
    // Emptied, then reloaded, and the two string lists are rebuilt from the result so all three
    // lists stay in step.
    m_dataModel->changyongList.clear();
    m_dataModel->load();
    selectednumbers.clear();
    selectedempnos.clear();
    for (const ChangyongBook& entry : m_dataModel->changyongList) {
        selectednumbers.append(contactrow::orEmpty(entry.name));
        selectedempnos.append(contactrow::orEmpty(entry.number));
    }
    updateBand();
    m_tableView->reloadData();
}

void DirectoryViewController::confirmDirectoryReload()
{
    auto* alert = new ui::AlertController(QStringLiteral("更新数据将会花费较长时间,是否进行更新?"));
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this] {
                         // Cleared for good: this request and every later one from this controller
                         // pass it as false.
                         isloadcached = false;
                         loadDirectory();
                     }));
    present(alert);
}

void DirectoryViewController::showContactCard(Person* person)
{
    ui::NavigationController* navigation = navigationController();
    // A tap does nothing without a person or outside a navigation stack.
    if (!person || !navigation)
        return;
    auto* card = mainStoryboard().instantiate<MyInfoViewController>(QStringLiteral("MyInfoViewController"));
    // A missing storyboard registration gives null, and the tap then does nothing.
    if (!card)
        return;
    card->username = contactrow::orEmpty(person->name);
    card->company = contactrow::orEmpty(person->company);
    card->dept = contactrow::orEmpty(person->dept);
    card->number = contactrow::orEmpty(person->number);
    card->isother = true;
    navigation->push(card, true);
}

int DirectoryViewController::numberOfSections(ui::TableView&)
{
    // Search results form one section. Otherwise there is one section per initial.
    return m_isSearch ? 1 : int(m_indexDataSource.size());
}

int DirectoryViewController::numberOfRows(ui::TableView&, int section)
{
    if (m_isSearch)
        return int(m_searchDataSource.size());
    if (section < 0 || section >= m_indexDataSource.size())
        return 0;
    const auto group = m_allDataSource.find(m_indexDataSource[section]);
    return group == m_allDataSource.end() ? 0 : int(group->second.size());
}

ui::TableViewCell* DirectoryViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // The static_cast relies on buildDirectoryViews registering this identifier with
    // AddressTableViewCell.
    auto* cell = static_cast<AddressTableViewCell*>(table.dequeueReusableCell(AddressTableViewCell::reuseIdentifier()));
    cell->setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
    cell->setSeparatorInset(QMarginsF(20, 0, 20, 0));
    Person* person = personAt(indexPath);
    cell->setAddressContentsModel(person);
    // Only select mode sets the mark, from the job-number list, so a reused cell gets the current
    // state.
    if (isSelectMode() && person)
        showTick(cell, selectedempnos.contains(contactrow::orEmpty(person->number)));
    return cell;
}

QStringList DirectoryViewController::sectionIndexTitles(ui::TableView&)
{
    // No index strip while searching.
    return m_isSearch ? QStringList() : m_indexDataSource;
}

std::optional<double> DirectoryViewController::heightForRow(ui::TableView&, const ui::IndexPath&)
{
    return contactrow::kHeight;
}

std::optional<double> DirectoryViewController::heightForHeader(ui::TableView&, int)
{
    // Headers collapse to zero while searching, because the single result section has no initial.
    return m_isSearch ? 0.0 : kHeaderHeight;
}

std::optional<double> DirectoryViewController::heightForFooter(ui::TableView&, int)
{
    return 0.0;
}

QWidget* DirectoryViewController::viewForHeader(ui::TableView& table, int section)
{
    auto* header = static_cast<DirectoryHeaderView*>(table.dequeueReusableHeaderFooterView(kHeaderIdentifier));
    // Searching or an out-of-range section gives an empty title, so a reused header never shows an
    // old initial.
    const bool titled = !m_isSearch && section >= 0 && section < m_indexDataSource.size();
    header->setText(titled ? m_indexDataSource[section] : QString());
    return header;
}

void DirectoryViewController::didSelect(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // The highlight is cleared at once. The mark, not the selection, shows what is chosen.
    table.deselectRow(indexPath, true);
    Person* person = personAt(indexPath);
    if (isSelectMode())
        toggleContactSelection(person, indexPath);
    else
        showContactCard(person);
}

void DirectoryViewController::willBeginDragging(ui::ScrollView&)
{
    // Scrolling or touching ends editing but keeps the search and its results.
    m_searchBar->endEditing();
}

void DirectoryViewController::touchesBegan(const ui::Touch&)
{
    m_searchBar->endEditing();
}

} // namespace app
