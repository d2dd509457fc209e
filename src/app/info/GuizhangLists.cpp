/*
 * Defines the regulation lists: a base list that fetches one key's regulations and may sort them
 * newest first, its two keyed subclasses, a pager showing both as tabs, and a separate list in the
 * notice style. The base list's source wraps fetchRegulations so sorting happens before the rows
 * reach RecordList. The style asks for one load when the view loads, and viewDidLoad then calls
 * loadList once more. Selecting a row opens the record's url.
 */
#include "app/info/GuizhangLists.h"

#include "app/info/GuizhangCell.h"
#include "app/info/InfoLists.h"
#include "app/info/TitleDateCell.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace app {

namespace {

RecordListStyle regulationListStyle()
{
    // Same row height, refresh and failure behaviour as documentListStyle, without its table
    // placement settings.
    RecordListStyle style;
    style.cellIdentifier = GuizhangListViewController::CellID;
    style.rowHeight = 60;
    style.refresh = ListRefresh::onceWhenLoaded;
    style.failure = ListFailure::keepsRowsAndToasts;
    return style;
}

RecordSource<GzZhidu> regulationSource(const QString& key, bool newestFirst)
{
    auto source = recordSource<GzZhidu, GuizhangCell>(
        [key, newestFirst](ListSuccess<GzZhidu> success, Failure failure) {
            fetchRegulations(
                key,
                [newestFirst, success = std::move(success)](std::vector<GzZhidu> rows) {
                    // Sorting happens inside the success callback, so each reply is sorted on its
                    // own before it is shown.
                    if (newestFirst)
                        sortNewestFirst(rows);
                    success(rows);
                },
                std::move(failure));
        });
    return source;
}

} // namespace

void sortNewestFirst(std::vector<GzZhidu>& regulations)
{
    // The dates are sorted with each record's place, and the records then moved to theirs: a
    // date is read once rather than at every comparison, and no record of four optional texts is
    // shuffled by assignment (which GCC's -O2 misreads as a read of a text never set).
    std::vector<std::pair<QString, std::size_t>> dates;
    dates.reserve(regulations.size());
    for (std::size_t i = 0; i < regulations.size(); ++i)
        dates.emplace_back(regulations[i].composedateforapp.value_or(QString()), i);
    // The stable sort keeps equal dates in the server's order. Dates "B", absent, "C", "B" at
    // places 0 to 3 sort to the order 2, 0, 3, 1.
    std::stable_sort(dates.begin(), dates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<GzZhidu> sorted;
    sorted.reserve(regulations.size());
    for (const auto& date : dates)
        sorted.push_back(std::move(regulations[date.second]));
    // Replaces the input with the sorted vector; the moved-from originals are discarded with it.
    regulations = std::move(sorted);
}

GuizhangListViewController::GuizhangListViewController(const QString& key, bool newestFirst, QObject* parent)
    : RecordList(regulationListStyle(), regulationSource(key, newestFirst), parent)
    , m_key(key)
{
}

GuizhangListViewController::~GuizhangListViewController() = default;

void GuizhangListViewController::viewDidLoad()
{
    // The base setup runs first, so the second request goes out after the pull header's load has
    // started.
    RecordList::viewDidLoad();
    // The pull header's load has started; the list asks once more, as it always has, and
    // applies both replies as they arrive.
    loadList();
}

void GuizhangListViewController::rowSelected(int row)
{
    if (const GzZhidu* regulation = recordAt(row))
        openDocumentPage(this, regulation->url.value_or(QString()));
}

ZBGuizhangViewController::ZBGuizhangViewController(QObject* parent)
    : GuizhangListViewController(QStringLiteral("1"), false, parent)
{
}

GSGuizhangViewController::GSGuizhangViewController(QObject* parent)
    : GuizhangListViewController(QStringLiteral("2"), true, parent)
{
}

GzzdViewController::GzzdViewController(QObject* parent)
    : FormPagerViewController(
          {QStringLiteral("规章制度"),
           {QStringLiteral("总部规章"), QStringLiteral("公司规章")},
           [] { return std::vector<ui::ViewController*>{new ZBGuizhangViewController, new GSGuizhangViewController}; },
           std::nullopt},
          parent)
{
}

GuizhangViewController::GuizhangViewController(QObject* parent)
    : RecordList(documentListStyle(TitleDateCell::CellID),
                 {[](auto success, Failure failure) {
                      // Always key "1" and unsorted, unlike the GuizhangListViewController
                      // subclasses, which take a key and a sort flag.
                      fetchRegulations(QStringLiteral("1"), std::move(success), std::move(failure));
                  },
                  [] { return new TitleDateCell; },
                  [](ui::TableViewCell& cell, const GzZhidu& regulation) {
                      static_cast<TitleDateCell&>(cell).show(regulation.subject, regulation.composedateforapp);
                  }},
                 parent)
{
}

void GuizhangViewController::viewDidLoad()
{
    // m_titles comes only from its initializer; nothing in this code sets it.
    setTitle(m_titles);
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    tableView()->setEstimatedRowHeight(80);
    RecordList::viewDidLoad();
}

void GuizhangViewController::rowSelected(int row)
{
    if (const GzZhidu* regulation = recordAt(row))
        openDocumentPage(this, regulation->url.value_or(QString()));
}

} // namespace app
