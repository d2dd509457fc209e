/*
 * Drives a table view from a list of section makers, each holding row makers, and lets the screen
 * edit that list with or without table animations. A private adapter answers the table's
 * data-source and delegate calls. It looks rows and sections up in the form, refreshes each row or
 * view maker before handing over its widget, and reruns dynamic height closures. Selection goes
 * through willSelect and select, which end editing and record the selected path that the next and
 * previous editing moves start from. The form also watches keyboard show and hide notifications to
 * lift the table's bottom inset over the keyboard and restore it afterwards.
 */
#include "app/formmakers/FormMaker.h"

#include "app/formmakers/MakerList.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Responder.h"

#include <algorithm>

namespace app {

// Serves the table for the engine: the engine's callbacks bear the names of the table's own
// delegate methods, so the two cannot live in one class.
class FormTableAdapter : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The adapter keeps a reference to the form, which owns it through a unique pointer.
    explicit FormTableAdapter(FormMaker& form)
        : f(form)
    {
    }

    int numberOfSections(ui::TableView&) override { return f.numberOfSections(); }

    int numberOfRows(ui::TableView&, int section) override
    {
        // A section that the form does not have gives a null maker and zero rows.
        const SectionMakerPtr s = f[section];
        return s ? s->numberOfRows() : 0;
    }

    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override
    {
        const RowMakerPtr row = f.rowMaker(indexPath);
        // A path outside the form yields no cell.
        if (!row)
            return nullptr;
        // A row shown for the first time gets this form as its maker. update() then refreshes the
        // cell from the row before the table takes it.
        if (!row->maker())
            row->setMaker(&f);
        row->update();
        return row->cellInstance();
    }

    // Table-level row editing is off for every row.
    bool canEditRow(ui::TableView&, const ui::IndexPath&) override { return false; }

    std::optional<double> heightForRow(ui::TableView& table, const ui::IndexPath& indexPath) override
    {
        const RowMakerPtr row = f.rowMaker(indexPath);
        if (!row)
            return std::nullopt;
        // A dynamic closure is rerun on every height query, and its answer is stored as the row's
        // height, so rowHeight() afterwards returns the latest measure.
        if (row->dynamicRowHeightClosure())
            row->setRowHeight(row->dynamicRowHeightClosure()(table, indexPath));
        return row->rowHeight();
    }

    std::optional<double> heightForHeader(ui::TableView& table, int section) override
    {
        const SectionMakerPtr s = f[section];
        return height(table, s ? s->headerViewMaker() : nullptr, section);
    }

    std::optional<double> heightForFooter(ui::TableView& table, int section) override
    {
        const SectionMakerPtr s = f[section];
        return height(table, s ? s->footerViewMaker() : nullptr, section);
    }

    QWidget* viewForHeader(ui::TableView&, int section) override
    {
        const SectionMakerPtr s = f[section];
        return view(s ? s->headerViewMaker() : nullptr);
    }

    QWidget* viewForFooter(ui::TableView&, int section) override
    {
        const SectionMakerPtr s = f[section];
        return view(s ? s->footerViewMaker() : nullptr);
    }

    std::optional<ui::IndexPath> willSelect(ui::TableView&, const ui::IndexPath& indexPath) override
    {
        // Before the table changes its selection, editing ends, the old row is deselected without
        // animation and the new path is recorded, so the form's selection is already set when
        // didSelect runs.
        f.endEditing();
        f.deselect(false);
        f.m_selectedIndexPath = indexPath;
        return indexPath;
    }

    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override { f.didSelect(indexPath); }

    std::optional<ui::IndexPath> willDeselect(ui::TableView&, const ui::IndexPath& indexPath) override
    {
        // willDeselectCell may redirect the deselection to another path. If it answers nullopt,
        // the original path is kept.
        if (f.willDeselectCell) {
            if (const auto redirected = f.willDeselectCell(indexPath))
                return redirected;
        }
        return indexPath;
    }

    void didDeselect(ui::TableView&, const ui::IndexPath& p) override { call(f.didDeselectCell, p); }
    void didHighlight(ui::TableView&, const ui::IndexPath& p) override { call(f.didHighlightCell, p); }
    void didUnhighlight(ui::TableView&, const ui::IndexPath& p) override { call(f.didUnHighlightCell, p); }
    void willDisplay(ui::TableView&, ui::TableViewCell&, const ui::IndexPath& p) override
    {
        call(f.willDisplayCell, p);
    }
    void didEndDisplaying(ui::TableView&, ui::TableViewCell&, const ui::IndexPath& p) override
    {
        call(f.didEndDisplayingCell, p);
    }
    void willDisplayHeaderView(ui::TableView&, QWidget&, int s) override { call(f.willDisplayHeader, s); }
    void willDisplayFooterView(ui::TableView&, QWidget&, int s) override { call(f.willDisplayFooter, s); }
    void didEndDisplayingHeaderView(ui::TableView&, QWidget&, int s) override { call(f.didEndDisplayingHeader, s); }
    void didEndDisplayingFooterView(ui::TableView&, QWidget&, int s) override { call(f.didEndDisplayingFooter, s); }

    void didScroll(ui::ScrollView& scrollView) override
    {
        if (f.onScroll)
            f.onScroll(scrollView);
    }

    void willBeginDragging(ui::ScrollView& scrollView) override
    {
        // Dragging ends any text editing before the screen's handler runs.
        f.endEditing();
        if (f.onBeginDragging)
            f.onBeginDragging(scrollView);
    }

private:
    // Each callback on the form is optional and runs only when it is set.
    template <class Callback, class Arg>
    static void call(const Callback& callback, const Arg& arg)
    {
        if (callback)
            callback(arg);
    }

    static double height(ui::TableView& table, const ViewMakerPtr& maker, int section)
    {
        // A section without a header or footer maker gets leastNormalMagnitude rather than
        // nullopt.
        if (!maker)
            return leastNormalMagnitude;
        if (maker->dynamicViewHeightClosure())
            maker->setViewHeight(maker->dynamicViewHeightClosure()(table, section));
        return maker->viewHeight();
    }

    static QWidget* view(const ViewMakerPtr& maker)
    {
        if (!maker)
            return nullptr;
        // The maker is refreshed before its view is returned. With no maker there is no view.
        maker->update();
        return maker->viewInstance();
    }

    FormMaker& f;
};

FormMaker::FormMaker(ui::TableView* tableView)
    : m_tableView(tableView)
    , m_adapter(std::make_unique<FormTableAdapter>(*this))
{
    // Without a table the form still keeps its sections, but every table call below is skipped and
    // the keyboard handlers return early.
    if (m_tableView) {
        m_tableView->setDelegate(m_adapter.get());
        m_tableView->setDataSource(m_adapter.get());
        // Tab and back-tab from a widget inside the table move editing through tabToTextRow.
        m_tableView->moveEditing = [this](QWidget* from, bool forward) { return tabToTextRow(from, forward); };
    }
    // The observers capture `this`. The destructor removes them by the same owner pointer.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, ui::KeyboardNotifications::WillShow,
                       [this](const platform::Notification& n) { keyboardWillAppear(n); });
    center.addObserver(this, ui::KeyboardNotifications::WillHide,
                       [this](const platform::Notification& n) { keyboardWillDisappear(n); });
}

FormMaker::~FormMaker()
{
    // The adapter and the editing hook are detached first, so the table stops calling into this
    // form.
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->moveEditing = nullptr;
    }
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// ---- queries

std::vector<RowMakerPtr> FormMaker::rowMakers() const
{
    // Every section's rows are flattened in order. firstRowMaker and lastRowMaker build this whole
    // list on each call.
    std::vector<RowMakerPtr> rows;
    for (const auto& section : m_sectionMakers)
        rows.insert(rows.end(), section->rowMakers().begin(), section->rowMakers().end());
    return rows;
}

int FormMaker::numberOfRows() const
{
    int count = 0;
    for (const auto& section : m_sectionMakers)
        count += section->numberOfRows();
    return count;
}

SectionMakerPtr FormMaker::firstSectionMaker() const
{
    return m_sectionMakers.empty() ? nullptr : m_sectionMakers.front();
}

SectionMakerPtr FormMaker::lastSectionMaker() const
{
    return m_sectionMakers.empty() ? nullptr : m_sectionMakers.back();
}

RowMakerPtr FormMaker::firstRowMaker() const
{
    const auto rows = rowMakers();
    return rows.empty() ? nullptr : rows.front();
}

RowMakerPtr FormMaker::lastRowMaker() const
{
    const auto rows = rowMakers();
    return rows.empty() ? nullptr : rows.back();
}

SectionMakerPtr FormMaker::operator[](int section) const
{
    return makerlist::at(m_sectionMakers, section);
}

std::vector<SectionMakerPtr> FormMaker::sections(int from, int to) const
{
    return makerlist::slice(m_sectionMakers, from, to);
}

RowMakerPtr FormMaker::rowMaker(const ui::IndexPath& indexPath) const
{
    const SectionMakerPtr section = (*this)[indexPath.section];
    return section ? (*section)[indexPath.row] : nullptr;
}

std::optional<ui::IndexPath> FormMaker::indexPathOf(const RowMaker* rowMaker) const
{
    // A linear search by pointer over every section. It gives nullopt when the row is not in the
    // form.
    for (int s = 0; s < numberOfSections(); ++s) {
        const int r = m_sectionMakers[size_t(s)]->indexOf(rowMaker);
        if (r >= 0)
            return ui::IndexPath{s, r};
    }
    return std::nullopt;
}

int FormMaker::indexOf(const SectionMaker* sectionMaker) const
{
    return makerlist::indexOf(m_sectionMakers, sectionMaker);
}

bool FormMaker::validPath(const ui::IndexPath& path) const
{
    return rowMaker(path) != nullptr;
}

// ---- section edits

FormMaker& FormMaker::append(SectionMakerPtr sectionMaker)
{
    return append(std::vector<SectionMakerPtr>{std::move(sectionMaker)});
}

FormMaker& FormMaker::append(const std::vector<SectionMakerPtr>& sectionMakers)
{
    // Appending inserts at the current section count.
    makerlist::insert(m_sectionMakers, sectionMakers, numberOfSections());
    return *this;
}

FormMaker& FormMaker::insert(const std::vector<SectionMakerPtr>& sectionMakers, int toSection)
{
    makerlist::insert(m_sectionMakers, sectionMakers, toSection);
    return *this;
}

FormMaker& FormMaker::insertAbove(const std::vector<SectionMakerPtr>& sectionMakers, const SectionMaker* above)
{
    // A section that is not in the form makes insertAbove and insertBelow append instead.
    const int index = indexOf(above);
    return index < 0 ? append(sectionMakers) : insert(sectionMakers, index);
}

FormMaker& FormMaker::insertBelow(const std::vector<SectionMakerPtr>& sectionMakers, const SectionMaker* below)
{
    const int index = indexOf(below);
    return index < 0 ? append(sectionMakers) : insert(sectionMakers, index + 1);
}

FormMaker& FormMaker::removeSection(int section)
{
    // An index outside the list is ignored.
    if (section >= 0 && section < numberOfSections())
        m_sectionMakers.erase(m_sectionMakers.begin() + section);
    return *this;
}

FormMaker& FormMaker::remove(const std::vector<SectionMakerPtr>& sectionMakers)
{
    removeSections(sectionMakers);
    return *this;
}

FormMaker& FormMaker::removeAll()
{
    m_sectionMakers.clear();
    return *this;
}

std::vector<int> FormMaker::removeSections(const std::vector<SectionMakerPtr>& sectionMakers)
{
    std::vector<int> removed;
    if (sectionMakers.empty())
        return removed;
    // The walk runs over a copy, so removals do not shift it. The recorded indices are positions
    // from before any removal: removing sections 1 and 3 of five gives {1, 3}.
    const std::vector<SectionMakerPtr> walk = m_sectionMakers;
    // The walk stops once as many sections have been removed as sectionMakers has entries.
    for (size_t i = 0; i < walk.size() && removed.size() < sectionMakers.size(); ++i) {
        if (makerlist::contains(sectionMakers, walk[i].get())) {
            removed.push_back(int(i));
            removeSection(indexOf(walk[i].get()));
        }
    }
    return removed;
}

// ---- row edits

FormMaker& FormMaker::insert(const std::vector<RowMakerPtr>& rowMakers, const ui::IndexPath& toIndexPath)
{
    // An insert into a section that the form does not have is ignored.
    if (const SectionMakerPtr section = (*this)[toIndexPath.section])
        section->insert(rowMakers, toIndexPath.row);
    return *this;
}

FormMaker& FormMaker::insertAbove(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* above)
{
    // Unlike the section versions, a row that is not in the form makes the row insertAbove and
    // insertBelow do nothing.
    if (const auto path = indexPathOf(above))
        m_sectionMakers[size_t(path->section)]->insert(rowMakers, path->row);
    return *this;
}

FormMaker& FormMaker::insertBelow(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* below)
{
    if (const auto path = indexPathOf(below))
        m_sectionMakers[size_t(path->section)]->insert(rowMakers, path->row + 1);
    return *this;
}

FormMaker& FormMaker::remove(const std::vector<RowMakerPtr>& rowMakers)
{
    removeRows(rowMakers);
    return *this;
}

std::vector<ui::IndexPath> FormMaker::removeRows(const std::vector<RowMakerPtr>& rowMakers)
{
    std::vector<ui::IndexPath> paths;
    if (rowMakers.empty())
        return paths;
    for (int s = 0; s < numberOfSections(); ++s) {
        SectionMaker& section = *m_sectionMakers[size_t(s)];
        // Each section is walked on a copy, so paths hold row indices from before the removals in
        // that section. Removing rows 0 and 2 of section 1 gives {1, 0} and {1, 2}. The search
        // ends once one row per entry has been removed.
        const std::vector<RowMakerPtr> walk = section.rowMakers();
        for (size_t i = 0; i < walk.size(); ++i) {
            if (!makerlist::contains(rowMakers, walk[i].get()))
                continue;
            paths.push_back({s, int(i)});
            section.remove(walk[i].get());
            if (paths.size() == rowMakers.size())
                return paths;
        }
    }
    return paths;
}

// ---- animated edits

FormMaker& FormMaker::insertUpdate(const std::vector<SectionMakerPtr>& sectionMakers, int toSection,
                                   RowAnimation animation)
{
    // Only non-null makers are counted, and the table is told of that many new sections.
    const int count = int(std::count_if(sectionMakers.begin(), sectionMakers.end(),
                                        [](const SectionMakerPtr& s) { return s != nullptr; }));
    if (count == 0)
        return *this;
    const int before = numberOfSections();
    // Example: with 3 sections, toSection 5 or −1 appends, so the table hears of sections 3, 4 and
    // so on. toSection 1 numbers them from 1.
    const bool appends = before == 0 || toSection < 0 || toSection >= before;
    const int first = appends ? before : toSection;
    // The model change and the table notice share one begin and end block, so the counts agree
    // when the block closes.
    if (m_tableView)
        m_tableView->beginUpdates();
    insert(sectionMakers, toSection);
    if (m_tableView) {
        std::vector<int> numbers;
        for (int k = 0; k < count; ++k)
            numbers.push_back(first + k);
        m_tableView->insertSections(numbers, animation);
        m_tableView->endUpdates();
    }
    return *this;
}

FormMaker& FormMaker::insertUpdateAbove(const std::vector<SectionMakerPtr>& sectionMakers,
                                        const SectionMaker* above, RowAnimation animation)
{
    // A section that is not in the form does nothing here, unlike insertAbove, which appends.
    const int index = indexOf(above);
    if (index < 0)
        return *this;
    return insertUpdate(sectionMakers, index, animation);
}

FormMaker& FormMaker::insertUpdateBelow(const std::vector<SectionMakerPtr>& sectionMakers,
                                        const SectionMaker* below, RowAnimation animation)
{
    const int index = indexOf(below);
    if (index < 0)
        return *this;
    // Below the last section is an append, which insertUpdate numbers from the old count.
    return insertUpdate(sectionMakers, index + 1, animation);
}

FormMaker& FormMaker::insertUpdate(const std::vector<RowMakerPtr>& rowMakers, const ui::IndexPath& toIndexPath,
                                   RowAnimation animation)
{
    const SectionMakerPtr section = (*this)[toIndexPath.section];
    if (rowMakers.empty() || !section)
        return *this;
    const int before = section->numberOfRows();
    // The table is told the rows where they really land: an index past the end appends.
    const int first = (before == 0 || toIndexPath.row < 0 || toIndexPath.row >= before) ? before : toIndexPath.row;
    if (m_tableView)
        m_tableView->beginUpdates();
    section->insert(rowMakers, toIndexPath.row);
    if (m_tableView) {
        std::vector<ui::IndexPath> paths;
        // The number of rows announced is the section's actual growth, not the size of the input.
        for (int k = 0; k < section->numberOfRows() - before; ++k)
            paths.push_back({toIndexPath.section, first + k});
        m_tableView->insertRows(paths, animation);
        m_tableView->endUpdates();
    }
    return *this;
}

FormMaker& FormMaker::insertUpdateAbove(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* above,
                                        RowAnimation animation)
{
    const auto path = indexPathOf(above);
    if (!path)
        return *this;
    return insertUpdate(rowMakers, *path, animation);
}

FormMaker& FormMaker::insertUpdateBelow(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* below,
                                        RowAnimation animation)
{
    const auto path = indexPathOf(below);
    if (!path)
        return *this;
    return insertUpdate(rowMakers, ui::IndexPath{path->section, path->row + 1}, animation);
}

FormMaker& FormMaker::removeUpdate(const std::vector<SectionMakerPtr>& sectionMakers, RowAnimation animation)
{
    if (sectionMakers.empty())
        return *this;
    // The sections are removed before the update block opens. deleteSections gets the indices they
    // had beforehand.
    const std::vector<int> removed = removeSections(sectionMakers);
    if (!removed.empty() && m_tableView) {
        m_tableView->beginUpdates();
        m_tableView->deleteSections(removed, animation);
        m_tableView->endUpdates();
    }
    return *this;
}

FormMaker& FormMaker::removeUpdate(const std::vector<RowMakerPtr>& rowMakers, RowAnimation animation)
{
    if (rowMakers.empty())
        return *this;
    // Row removal happens inside the update block. When nothing matches, the table gets an empty
    // deletion.
    if (m_tableView)
        m_tableView->beginUpdates();
    const std::vector<ui::IndexPath> paths = removeRows(rowMakers);
    if (m_tableView) {
        m_tableView->deleteRows(paths, animation);
        m_tableView->endUpdates();
    }
    return *this;
}

FormMaker& FormMaker::removeAllUpdate(RowAnimation animation)
{
    // The section numbers are taken before removeAll empties the list.
    std::vector<int> numbers;
    for (int s = 0; s < numberOfSections(); ++s)
        numbers.push_back(s);
    removeAll();
    if (!numbers.empty() && m_tableView) {
        m_tableView->beginUpdates();
        m_tableView->deleteSections(numbers, animation);
        m_tableView->endUpdates();
    }
    return *this;
}

// ---- reloads

FormMaker& FormMaker::reload()
{
    if (m_tableView)
        m_tableView->reloadData();
    return *this;
}

FormMaker& FormMaker::reload(const std::set<int>& sections, RowAnimation animation)
{
    // Passing through the set sorts the section numbers and drops any repeats.
    if (m_tableView)
        m_tableView->reloadSections({sections.begin(), sections.end()}, animation);
    return *this;
}

FormMaker& FormMaker::reload(const SectionMaker* sectionMaker, RowAnimation animation)
{
    const int index = indexOf(sectionMaker);
    if (index >= 0)
        reload(std::set<int>{index}, animation);
    return *this;
}

FormMaker& FormMaker::reload(const std::vector<ui::IndexPath>& indexPaths, RowAnimation animation)
{
    if (m_tableView)
        m_tableView->reloadRows(indexPaths, animation);
    return *this;
}

FormMaker& FormMaker::reload(const RowMaker* rowMaker, RowAnimation animation)
{
    if (const auto path = indexPathOf(rowMaker))
        reload(std::vector<ui::IndexPath>{*path}, animation);
    return *this;
}

// ---- selection and editing

FormMaker& FormMaker::select(const ui::IndexPath& indexPath, bool animated, ScrollPosition position)
{
    // A path the form does not have selects nothing.
    if (!m_tableView || !validPath(indexPath))
        return *this;
    // The table is told first. Then editing ends, the previously recorded row is deselected and
    // didSelect runs as it would for a user's tap.
    m_tableView->selectRow(indexPath, animated, position);
    endEditing();
    if (m_selectedIndexPath && m_tableView)
        m_tableView->deselectRow(*m_selectedIndexPath, false);
    m_selectedIndexPath = indexPath;
    didSelect(indexPath);
    return *this;
}

FormMaker& FormMaker::select(const RowMaker* rowMaker, bool animated, ScrollPosition position)
{
    if (const auto path = indexPathOf(rowMaker))
        select(*path, animated, position);
    return *this;
}

FormMaker& FormMaker::deselect(bool animated)
{
    // Only the table's highlight goes. m_selectedIndexPath keeps the path.
    if (m_selectedIndexPath && m_tableView)
        m_tableView->deselectRow(*m_selectedIndexPath, animated);
    return *this;
}

FormMaker& FormMaker::endEditing()
{
    if (m_tableView)
        m_tableView->endEditing();
    return *this;
}

std::optional<ui::IndexPath> FormMaker::nextCandidate() const
{
    // Starts from the row after the selected one, or from {0, 0} when nothing is selected. Past a
    // section's end it moves to row 0 of the next section. An empty or missing next section gives
    // nullopt rather than searching further. Example: {0, 2} selected in a section of 3 rows gives
    // {1, 0}.
    ui::IndexPath p = m_selectedIndexPath ? ui::IndexPath{m_selectedIndexPath->section, m_selectedIndexPath->row + 1}
                                          : ui::IndexPath{0, 0};
    if (p.section < 0 || p.section >= numberOfSections())
        return std::nullopt;
    if (p.row < 0 || p.row >= m_sectionMakers[size_t(p.section)]->numberOfRows()) {
        p = {p.section + 1, 0};
        if (p.section >= numberOfSections())
            return std::nullopt;
        if (m_sectionMakers[size_t(p.section)]->numberOfRows() == 0)
            return std::nullopt;
    }
    return p;
}

std::optional<ui::IndexPath> FormMaker::previousCandidate() const
{
    // Starts from the row before the selected one, or from {0, 0} when nothing is selected. Above
    // row 0 it goes to the last row of the section before, and an empty one gives nullopt. The
    // final check rejects a row past the end, such as {0, 0} in an empty first section.
    ui::IndexPath p = m_selectedIndexPath ? ui::IndexPath{m_selectedIndexPath->section, m_selectedIndexPath->row - 1}
                                          : ui::IndexPath{0, 0};
    if (p.section < 0 || p.section >= numberOfSections())
        return std::nullopt;
    if (p.row < 0) {
        if (p.section - 1 < 0)
            return std::nullopt;
        const int rows = m_sectionMakers[size_t(p.section - 1)]->numberOfRows();
        if (rows == 0)
            return std::nullopt;
        p = {p.section - 1, rows - 1};
    }
    if (p.row >= m_sectionMakers[size_t(p.section)]->numberOfRows())
        return std::nullopt;
    return p;
}

bool FormMaker::canBecomeEditing(const std::optional<ui::IndexPath>& candidate) const
{
    // The candidate must name a row of the form. nextCandidate and previousCandidate only ever
    // give such paths.
    return candidate && rowMaker(*candidate)->canBecomeEditing();
}

bool FormMaker::canBecomeEditingNext() const
{
    return canBecomeEditing(nextCandidate());
}

bool FormMaker::canBecomeEditingPrevious() const
{
    return canBecomeEditing(previousCandidate());
}

FormMaker& FormMaker::becomeEditing(const std::optional<ui::IndexPath>& candidate)
{
    if (!m_tableView || !canBecomeEditing(candidate))
        return *this;
    // Editing starts by selecting the row, so the row's cellSelected runs as it would for a tap.
    // The row is then scrolled into view.
    select(*candidate, false, ScrollPosition::None);
    if (m_tableView)
        m_tableView->scrollToRow(*candidate, ScrollPosition::None, false);
    return *this;
}

bool FormMaker::tabToTextRow(QWidget* from, bool forward)
{
    if (!m_tableView)
        return false;
    const ui::TableViewCell* cell = nullptr;
    // Climbs from the focused widget to the cell that holds it. A widget outside every cell of
    // this table gives false.
    for (QWidget* w = from; w && !cell; w = w->parentWidget())
        cell = qobject_cast<ui::TableViewCell*>(w);
    const std::optional<ui::IndexPath> here = cell ? m_tableView->indexPathForCell(cell) : std::nullopt;
    if (!here)
        return false;
    // The nearest row either way that edits text; rows without a text input are passed over.
    ui::IndexPath p = *here;
    while (true) {
        // Empty sections are crossed by the inner loop, because their row 0 or row −1 is still out
        // of range. Example going forward from the last row of section 0 with section 1 empty:
        // section 1 row 0 fails, so section 2 row 0 is tried.
        p.row += forward ? 1 : -1;
        while (p.section >= 0 && p.section < numberOfSections()
               && (p.row < 0 || p.row >= m_sectionMakers[size_t(p.section)]->numberOfRows())) {
            p.section += forward ? 1 : -1;
            if (p.section < 0 || p.section >= numberOfSections())
                return false;
            p.row = forward ? 0 : m_sectionMakers[size_t(p.section)]->numberOfRows() - 1;
        }
        if (p.section < 0 || p.section >= numberOfSections())
            return false;
        const RowMakerPtr row = rowMaker(p);
        if (!row || !row->canBecomeEditing())
            continue;
        // A row counts as a text row only when its cell has a descendant widget that is a
        // ui::Responder.
        const auto inputs = row->cellInstance()->findChildren<QWidget*>();
        const bool editsText = std::any_of(inputs.begin(), inputs.end(), [](QWidget* w) {
            return dynamic_cast<ui::Responder*>(w) != nullptr;
        });
        if (!editsText)
            continue;
        becomeEditing(p);
        return true;
    }
}

FormMaker& FormMaker::becomeEditingNext()
{
    return becomeEditing(nextCandidate());
}

FormMaker& FormMaker::becomeEditingPrevious()
{
    return becomeEditing(previousCandidate());
}

void FormMaker::didSelect(const ui::IndexPath& indexPath)
{
    const RowMakerPtr row = rowMaker(indexPath);
    // A missing or disabled row ignores selection, so neither the row nor onCellSelected hears of
    // it.
    if (!row || !row->enabled())
        return;
    row->cellSelected(indexPath);
    if (onCellSelected)
        onCellSelected(indexPath);
}

// ---- keyboard

void FormMaker::keyboardWillAppear(const platform::Notification& notification)
{
    const QVariantMap& info = notification.userInfo;
    // Without user info or a table there is nothing to measure.
    if (info.isEmpty() || !m_tableView)
        return;
    ui::Responder* responder = ui::Responder::firstResponder(m_tableView);
    if (!responder)
        return;
    ui::TableViewCell* cell = nullptr;
    // The first responder's widget is climbed to its cell, stopping at the table itself.
    for (QWidget* w = responder->responderWidget(); w && w != m_tableView; w = w->parentWidget()) {
        if ((cell = qobject_cast<ui::TableViewCell*>(w)))
            break;
    }
    QWidget* superview = m_tableView->parentWidget();
    QWidget* window = m_tableView->window();
    const QVariant frameValue = info.value(ui::KeyboardNotifications::FrameEndKey);
    // Without a cell, an end frame or a place in a window there is nothing to keep in view.
    if (!cell || !superview || !frameValue.canConvert<QRect>())
        return;
    const QRect frame = frameValue.toRect();
    const QPoint topInSuperview = superview->mapFrom(window, frame.topLeft());
    const QRect tableFrame = m_tableView->geometry();
    // The keyboard's top is mapped into the table's parent. Example: a table at y 0 and 800 high
    // with the keyboard top at 500 gives an overlap of 300, so the bottom inset becomes 300. A
    // keyboard below the table gives an overlap of 0 or less, and nothing changes.
    const double overlap = double(tableFrame.y() + tableFrame.height()) - double(topInSuperview.y());
    if (overlap <= 0)
        return;
    // The inset and offset from before the first lift are saved only once, so a second show while
    // the form is lifted keeps the original values for keyboardWillDisappear.
    if (!m_oldBottomContentInset) {
        m_oldBottomContentInset = m_tableView->contentInset().bottom();
        m_offsetBeforeLift = m_tableView->contentOffset();
    }
    const double duration = info.value(ui::KeyboardNotifications::DurationKey).toDouble();
    const auto path = m_tableView->indexPathForCell(cell);
    if (!path)
        return;
    QMarginsF inset = m_tableView->contentInset();
    inset.setBottom(overlap);
    // The inset animates over the keyboard's duration, and then the editing row is scrolled into
    // view.
    m_tableView->setContentInset(inset, duration);
    m_tableView->scrollToRow(*path, ScrollPosition::None, false);
}

void FormMaker::keyboardWillDisappear(const platform::Notification& notification)
{
    // Only a form lifted by keyboardWillAppear has anything to restore.
    if (notification.userInfo.isEmpty() || !m_tableView || !m_oldBottomContentInset)
        return;
    const double duration = notification.userInfo.value(ui::KeyboardNotifications::DurationKey).toDouble();
    QMarginsF inset = m_tableView->contentInset();
    inset.setBottom(*m_oldBottomContentInset);
    m_tableView->setContentInset(inset, duration);
    // The saved inset is cleared, so the next keyboard show saves the values again.
    m_oldBottomContentInset.reset();
    // The form comes back to where the keyboard found it.
    if (m_offsetBeforeLift)
        m_tableView->setContentOffset(*m_offsetBeforeLift, duration > 0);
    m_offsetBeforeLift.reset();
}

} // namespace app
