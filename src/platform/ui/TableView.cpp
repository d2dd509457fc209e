/*
 * Lays out a scrolling table whose rows, headers and footers come from a data source and a
 * delegate. computeMetrics turns their counts and heights into per-section tops in m_sections.
 * layoutVisible keeps views only for what meets the viewport, taking cells from reuse pools and
 * retiring those that scroll off. layoutIfNeeded runs both under the m_inLayout guard. Batch
 * updates map old index paths to new ones, so surviving cells, headers, the selection and an open
 * swipe keep their views; inconsistent batches fall back to a full reload. Mouse handling adds
 * highlight, tap selection through the delegate's will and did calls, and swipe-to-delete.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Font.h"
#include "platform/ui/SectionIndex.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace {

// Default heights: plain tables give a header only to sections with a title, grouped tables always
// get headers and footers unless set otherwise. kSwipeThreshold is how far left, in pixels, a
// press must move before it can become a swipe.
constexpr double kPlainTitleHeaderHeight = 28;
constexpr double kGroupedHeaderHeight = 18;
constexpr double kGroupedFooterHeight = 18;
constexpr double kSwipeThreshold = 8;
// Dynamic properties on header and footer views: the first marks views the table made, the second
// records the pool identifier that retireView uses to pool them again.
const char* const kOwnedProperty = "_ui_table_owned";
const char* const kReuseProperty = "_ui_reuse_id";
// Identifier of the empty cell that displayCell falls back on.
const QString kBlankCellId = QStringLiteral("_ui_blank_cell");

// Heights from a delegate: the least normal double (and anything not above it, or not a
// number) lays out as nothing.
double saneHeight(double h)
{
    // Infinite heights give 0 as well, as do zero and negative heights.
    if (!std::isfinite(h) || h <= std::numeric_limits<double>::min())
        return 0;
    return h;
}

// Rounds to the nearest pixel. Cells and supplementary views round both edges this way, so
// neighbouring frames meet without gaps.
int px(double v) { return int(std::lround(v)); }

bool ownedByTable(const QWidget* view) { return view && view->property(kOwnedProperty).toBool(); }

} // namespace

bool TableView::Batch::empty() const
{
    return insertSections.empty() && deleteSections.empty() && reloadSections.empty() && insertRows.empty()
        && deleteRows.empty() && reloadRows.empty();
}

TableView::TableView(Style style, QWidget* parent)
    : ScrollView(parent), m_style(style)
{
    setBackgroundColor(style == Style::Grouped ? QColor(0xEF, 0xEF, 0xF4) : QColor(Qt::white));
    m_sectionIndex = new SectionIndex(this);
    m_sectionIndex->onIndexSelected = [this](int index) { sectionIndexTapped(index); };
}

TableView::~TableView()
{
    // Nothing is told during teardown, and views the table does not own go back unparented.
    m_dataSource = nullptr;
    m_delegate = nullptr;
    setScrollDelegate(nullptr);
    // For each view m_foreign releases from the content view, cells are parked through the table
    // and other views are only hidden.
    m_foreign.release(contentView(), [](QWidget* view) {
        if (auto* cell = qobject_cast<TableViewCell*>(view))
            cell->parkByTable();
        else
            view->hide();
    });
}

void TableView::setDataSource(TableViewDataSource* dataSource)
{
    // Changing the data source or the delegate drops everything laid out; the next layout asks for
    // everything again.
    m_dataSource = dataSource;
    reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_delegate = delegate;
    setScrollDelegate(delegate);
    reloadData();
}

void TableView::setRowHeight(double height)
{
    m_rowHeight = height;
    // Only marks the metrics dirty. computeMetrics runs on the next layoutIfNeeded, not here.
    m_metricsDirty = true;
    setNeedsLayout();
}

void TableView::setEstimatedRowHeight(double height)
{
    m_estimatedRowHeight = height;
    m_metricsDirty = true;
    setNeedsLayout();
}

double TableView::sectionHeaderHeight() const
{
    // A negative stored value means unset, so the style's default applies. The setters clamp to
    // zero or more, so a set value is never replaced by the default.
    if (m_sectionHeaderHeight >= 0)
        return m_sectionHeaderHeight;
    return m_style == Style::Grouped ? kGroupedHeaderHeight : kPlainTitleHeaderHeight;
}

void TableView::setSectionHeaderHeight(double height)
{
    m_sectionHeaderHeight = std::max(0.0, height);
    m_metricsDirty = true;
    setNeedsLayout();
}

double TableView::sectionFooterHeight() const
{
    if (m_sectionFooterHeight >= 0)
        return m_sectionFooterHeight;
    return m_style == Style::Grouped ? kGroupedFooterHeight : 0;
}

void TableView::setSectionFooterHeight(double height)
{
    m_sectionFooterHeight = std::max(0.0, height);
    m_metricsDirty = true;
    setNeedsLayout();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // Applies to cells shown now; displayCell applies the same style to cells shown later.
    for (auto& [path, cell] : m_cells)
        if (cell)
            cell->setSeparatorVisible(style == SeparatorStyle::SingleLine);
}

void TableView::setTableHeaderView(QWidget* view)
{
    if (view == m_tableHeaderView)
        return;
    // The replaced view is deleted later. The new one is reparented into the content view and
    // placed by layoutVisible.
    if (m_tableHeaderView)
        m_tableHeaderView->deleteLater();
    m_tableHeaderView = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    m_metricsDirty = true;
    setNeedsLayout();
}

void TableView::setTableFooterView(QWidget* view)
{
    if (view == m_tableFooterView)
        return;
    if (m_tableFooterView)
        m_tableFooterView->deleteLater();
    m_tableFooterView = view;
    if (view) {
        view->setParent(contentView());
        view->show();
    }
    m_metricsDirty = true;
    setNeedsLayout();
}

void TableView::setSectionIndexColor(const QColor& color) { m_sectionIndex->setColor(color); }

void TableView::setSectionIndexBackgroundColor(const QColor& color) { m_sectionIndex->setBackgroundColor(color); }

// ---- reuse ------------------------------------------------------------------------------

void TableView::registerCell(const QString& identifier, CellFactory factory)
{
    m_cellPool.registerFactory(identifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier)
{
    // A pooled cell is reset with prepareForReuse. A new cell from the factory is marked as owned
    // and parked, and it keeps its identifier so retireCell can pool it. Returns null when neither
    // the pool nor a factory knows the identifier.
    if (TableViewCell* cell = m_cellPool.take(identifier)) {
        cell->prepareForReuse();
        return cell;
    }
    TableViewCell* cell = m_cellPool.make(identifier);
    if (!cell)
        return nullptr;
    cell->m_reuseIdentifier = identifier;
    cell->m_ownedByTable = true;
    cell->m_parked = true;
    cell->setParent(contentView());
    return cell;
}

void TableView::registerHeaderFooterView(const QString& identifier, ViewFactory factory)
{
    m_viewPool.registerFactory(identifier, std::move(factory));
}

QWidget* TableView::dequeueReusableHeaderFooterView(const QString& identifier)
{
    if (QWidget* view = m_viewPool.take(identifier))
        return view;
    QWidget* view = m_viewPool.make(identifier);
    if (!view)
        return nullptr;
    // Views made here carry the owned flag and the identifier that retireView needs to pool them.
    // Pooled views come back as they were left.
    view->setProperty(kOwnedProperty, true);
    view->setProperty(kReuseProperty, identifier);
    view->hide();
    view->setParent(contentView());
    return view;
}

void TableView::adopt(QWidget* view)
{
    // Views and cells the table made are adopted as owned. Anything else a data source or delegate
    // supplied is tracked as foreign, so the destructor can hand it back.
    const bool owned = ownedByTable(view)
        || (qobject_cast<TableViewCell*>(view) && static_cast<TableViewCell*>(view)->m_ownedByTable);
    m_foreign.adopt(contentView(), view, owned);
}

// ---- metrics ----------------------------------------------------------------------------

double TableView::rowHeightAt(const IndexPath& path)
{
    // The delegate's answer wins; otherwise m_rowHeight is used. Automatic rows use their measured
    // height, then the estimate, then 44. Example: an automatic row not yet measured, with an
    // estimate of 0, lays out at 44.
    std::optional<double> answer;
    if (auto* d = m_delegate.get())
        answer = d->heightForRow(*this, path);
    const double h = answer ? *answer : m_rowHeight;
    if (h == automaticDimension) {
        const auto measured = m_measured.find(path);
        if (measured != m_measured.end())
            return measured->second;
        return m_estimatedRowHeight > 0 ? m_estimatedRowHeight : 44;
    }
    return saneHeight(h);
}

double TableView::headerHeightAt(int section, Edge edge)
{
    std::optional<double> answer;
    if (auto* d = m_delegate.get())
        answer = edge == Edge::Header ? d->heightForHeader(*this, section) : d->heightForFooter(*this, section);
    // Without a delegate answer, footers use sectionFooterHeight and grouped headers use
    // sectionHeaderHeight. Plain headers use that height only when the data source gives a
    // non-empty title, and 0 otherwise.
    if (answer)
        return saneHeight(*answer);
    if (edge == Edge::Footer)
        return sectionFooterHeight();
    if (m_style == Style::Grouped)
        return sectionHeaderHeight();
    auto* ds = m_dataSource.get();
    const bool titled = ds && !ds->titleForHeader(*this, section).isEmpty();
    return titled ? sectionHeaderHeight() : 0;
}

void TableView::computeMetrics()
{
    // Cleared at the start, so a setter called from a data source or delegate callback during this
    // pass leaves the flag set for another pass.
    m_metricsDirty = false;
    auto* ds = m_dataSource.get();
    const int sections = ds ? std::max(0, ds->numberOfSections(*this)) : 0;
    // Sections start below the table header view. Negative counts from the data source count as 0.
    double y = m_tableHeaderView ? m_tableHeaderView->height() : 0;
    m_sectionsTop = y;
    m_sections.assign(size_t(sections), {});
    for (int s = 0; s < sections; ++s) {
        SectionMetrics& m = m_sections[size_t(s)];
        m.top = y;
        m.header = headerHeightAt(s, Edge::Header);
        y += m.header;
        const int rows = ds ? std::max(0, ds->numberOfRows(*this, s)) : 0;
        // rowTops holds rows + 1 entries; the last is the bottom of the last row and the top of
        // the footer. Example: a header of 28 at y = 0 with rows of 44 and 60 gives rowTops 28,
        // 72, 132, with the footer at 132.
        m.rowTops.resize(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            m.rowTops[size_t(r)] = y;
            y += rowHeightAt({s, r});
        }
        m.rowTops[size_t(rows)] = y;
        m.footer = headerHeightAt(s, Edge::Footer);
        y += m.footer;
    }
    if (m_tableFooterView)
        y += m_tableFooterView->height();
    // The content is as wide as the table and as tall as the table header, all sections and the
    // table footer together.
    setContentSize({double(width()), y});
    updateSectionIndex();
}

bool TableView::validPath(const IndexPath& path)
{
    // Checks against the metrics of the last layout, not against the data source.
    return path.section >= 0 && path.section < int(m_sections.size()) && path.row >= 0
        && path.row < m_sections[size_t(path.section)].rows();
}

int TableView::numberOfSections()
{
    // Each query lays out first, so its answer reflects pending reloads and height changes.
    layoutIfNeeded();
    return int(m_sections.size());
}

int TableView::numberOfRows(int section)
{
    layoutIfNeeded();
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return m_sections[size_t(section)].rows();
}

QRectF TableView::rectForRow(const IndexPath& path)
{
    layoutIfNeeded();
    if (!validPath(path))
        return {};
    const auto& m = m_sections[size_t(path.section)];
    const double top = m.rowTops[size_t(path.row)];
    // The height is the difference between the two tops, so a zero-height row gives an empty rect
    // at its top.
    return {0, top, double(width()), m.rowTops[size_t(path.row) + 1] - top};
}

QRectF TableView::rectForHeader(int section)
{
    layoutIfNeeded();
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const auto& m = m_sections[size_t(section)];
    return {0, m.top, double(width()), m.header};
}

QRectF TableView::rectForSection(int section)
{
    layoutIfNeeded();
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const auto& m = m_sections[size_t(section)];
    return {0, m.top, double(width()), m.bottom() - m.top};
}

std::optional<IndexPath> TableView::indexPathForRow(const QPointF& point)
{
    layoutIfNeeded();
    const double y = point.y();
    // Finds the first section whose bottom is below y. A y above that section's top falls in the
    // table header or between sections, so no row is hit.
    const auto section = std::upper_bound(m_sections.begin(), m_sections.end(), y,
                                          [](double v, const SectionMetrics& m) { return v < m.bottom(); });
    if (section == m_sections.end() || y < section->top)
        return std::nullopt;
    const auto& tops = section->rowTops;
    // upper_bound gives the first top greater than y, and the row is the one before it. A y inside
    // the section header (before the first top) or in the footer (at the end) hits no row.
    // Example: with tops 28, 72, 132 and y = 80, next points at 132, index 2, which gives row 1.
    const auto next = std::upper_bound(tops.begin(), tops.end(), y);
    if (next == tops.begin() || next == tops.end())
        return std::nullopt;
    return IndexPath{int(section - m_sections.begin()), int(next - tops.begin()) - 1};
}

// ---- layout -----------------------------------------------------------------------------

void TableView::layoutIfNeeded()
{
    // Re-entrant calls from callbacks or geometry changes return at once. The QPointer tells
    // whether a callback destroyed the table, and if so no member is touched afterwards.
    if (m_inLayout)
        return;
    m_inLayout = true;
    QPointer<TableView> self(this);
    if (m_dataDirty) {
        m_dataDirty = false;
        // A reload retires every shown view and drops the selection and the measured heights,
        // which forces new metrics.
        retireAll();
        m_selected.reset();
        m_measured.clear();
        m_metricsDirty = true;
    }
    // Self-sizing rows can change the metrics once they are shown; a few passes settle them.
    for (int pass = 0; pass < 3 && self; ++pass) {
        if (m_metricsDirty) {
            computeMetrics();
            // Rows that went away at the end must not leave the list scrolled past its end.
            const QPointF max = maximumContentOffset();
            // Skipped while the user drags, so the offset they are dragging to is not overridden.
            if (!isDragging() && contentOffset().y() > max.y())
                applyContentOffset({contentOffset().x(), max.y()});
        }
        layoutVisible();
        // Stops once a pass leaves the metrics clean. Anything still dirty after three passes
        // waits for the next layout.
        if (!self || !m_metricsDirty)
            break;
    }
    if (self)
        m_inLayout = false;
}

void TableView::layoutVisible()
{
    // The viewport in content coordinates, from the offset down by the table's height.
    const double top = contentOffset().y();
    const double bottom = top + height();
    const int w = width();

    // Rows on screen, in order.
    std::vector<IndexPath> wanted;
    // Starts at the first section ending below the viewport's top. Within each section it starts
    // at the row containing that top, or at row 0.
    auto first = std::upper_bound(m_sections.begin(), m_sections.end(), top,
                                  [](double v, const SectionMetrics& m) { return v < m.bottom(); });
    for (auto s = first; s != m_sections.end() && s->top < bottom; ++s) {
        const int section = int(s - m_sections.begin());
        const auto& tops = s->rowTops;
        auto r = std::upper_bound(tops.begin(), tops.end(), top);
        int row = r == tops.begin() ? 0 : int(r - tops.begin()) - 1;
        // Rows of zero height and rows ending at or above the viewport's top are skipped, so they
        // get no cell.
        for (; row < s->rows() && tops[size_t(row)] < bottom; ++row)
            if (tops[size_t(row) + 1] > tops[size_t(row)] && tops[size_t(row) + 1] > top)
                wanted.push_back({section, row});
    }

    const auto leaving = shownViews::takeUnwanted(m_cells, wanted);
    // Cells leave before new ones are asked for, so the pool can serve the newcomers.
    for (const auto& [path, cell] : leaving)
        retireCell(path, cell);

    for (const auto& path : wanted) {
        if (!m_cells.count(path))
            displayCell(path);
        TableViewCell* cell = m_cells[path];
        if (!cell)
            continue;
        const auto& m = m_sections[size_t(path.section)];
        const int y0 = px(m.rowTops[size_t(path.row)]);
        const int y1 = px(m.rowTops[size_t(path.row) + 1]);
        const QRect frame(0, y0, w, y1 - y0);
        // Geometry is set only when it differs, so a pass that moves nothing sends no resize to
        // cells.
        if (cell->geometry() != frame)
            cell->setGeometry(frame);
    }

    layoutSupplementary(Edge::Header, top, bottom);
    layoutSupplementary(Edge::Footer, top, bottom);

    if (m_tableHeaderView)
        m_tableHeaderView->setGeometry(0, 0, w, m_tableHeaderView->height());
    if (m_tableFooterView) {
        // The table footer follows the last section, or follows the table header when there are no
        // sections.
        const double y = m_sections.empty() ? m_sectionsTop : m_sections.back().bottom();
        m_tableFooterView->setGeometry(0, px(y), w, m_tableFooterView->height());
    }
}

void TableView::displayCell(const IndexPath& path)
{
    TableViewCell* cell = nullptr;
    // The cell is adopted and recorded under its path, given the separator, selection and no
    // highlight, then placed and announced through willDisplay before it is shown.
    if (auto* ds = m_dataSource.get())
        cell = ds->cellForRow(*this, path);
    if (!cell) {
        // A data source that answers no cell gets an empty row rather than a crash.
        if (!m_cellPool.hasFactory(kBlankCellId))
            registerCell(kBlankCellId, [] { return new TableViewCell; });
        cell = dequeueReusableCell(kBlankCellId);
    }
    adopt(cell);
    m_cells[path] = cell;
    cell->setSeparatorVisible(m_separatorStyle == SeparatorStyle::SingleLine);
    cell->setSelected(m_selected == path);
    cell->setHighlighted(false);
    const auto& m = m_sections[size_t(path.section)];
    const int y0 = px(m.rowTops[size_t(path.row)]);
    cell->setGeometry(0, y0, width(), px(m.rowTops[size_t(path.row) + 1]) - y0);
    if (auto* d = m_delegate.get())
        d->willDisplay(*this, *cell, path);
    cell->displayByTable();
    // Lowered so that header and footer views, which are raised, stay above cells.
    cell->lower();

    // An automatic row's cell is measured at the table width. A change of more than half a pixel
    // is stored, and if it differs from the laid-out height the metrics go dirty for another pass.
    // Example: laid out at the estimate of 44 and measured at 80, so 80 is stored and rowHeightAt
    // gives 80, which differs by 36.
    double h = 0;
    if (auto* d = m_delegate.get()) {
        const auto answer = d->heightForRow(*this, path);
        h = answer ? *answer : m_rowHeight;
    } else {
        h = m_rowHeight;
    }
    if (h == automaticDimension) {
        const double measured = cell->hasHeightForWidth() ? cell->heightForWidth(width()) : cell->sizeHint().height();
        const auto known = m_measured.find(path);
        if (known == m_measured.end() || std::abs(known->second - measured) > 0.5) {
            m_measured[path] = measured;
            if (std::abs(rowHeightAt(path) - (m.rowTops[size_t(path.row) + 1] - m.rowTops[size_t(path.row)])) > 0.5)
                m_metricsDirty = true;
        }
    }
}

void TableView::remeasureShownRows()
{
    // Unlike displayCell, any stored change marks the metrics dirty, even when the new height
    // equals the laid-out one.
    for (const auto& [path, cell] : m_cells) {
        if (!cell || !validPath(path))
            continue;
        std::optional<double> answer;
        if (auto* d = m_delegate.get())
            answer = d->heightForRow(*this, path);
        if ((answer ? *answer : m_rowHeight) != automaticDimension)
            continue;
        const double measured = cell->hasHeightForWidth() ? cell->heightForWidth(width()) : cell->sizeHint().height();
        const auto known = m_measured.find(path);
        if (known == m_measured.end() || std::abs(known->second - measured) > 0.5) {
            m_measured[path] = measured;
            m_metricsDirty = true;
        }
    }
}

void TableView::retireCell(const IndexPath& path, TableViewCell* cell)
{
    // An open delete button on a leaving cell is closed first, so m_swipeCell never points at a
    // parked cell.
    if (m_swipeCell == cell)
        closeSwipe();
    if (auto* d = m_delegate.get())
        d->didEndDisplaying(*this, *cell, path);
    cell->parkByTable();
    // Only cells the table made, and that have an identifier, return to the pool; other cells just
    // stay parked.
    if (cell->m_ownedByTable && !cell->m_reuseIdentifier.isEmpty())
        m_cellPool.put(cell->m_reuseIdentifier, cell);
}

void TableView::retireAll()
{
    closeSwipe();
    shownViews::retireAll(m_cells, [this](const IndexPath& path, TableViewCell* cell) { retireCell(path, cell); });
    shownViews::retireAll(m_headers, [this](int section, QWidget* view) { retireView(Edge::Header, section, view); });
    shownViews::retireAll(m_footers, [this](int section, QWidget* view) { retireView(Edge::Footer, section, view); });
}

QWidget* TableView::makeSupplementary(Edge edge, int section)
{
    // The delegate's view wins. Otherwise footers get no view, and headers get a title label only
    // when the data source gives a non-empty title. That label is owned but has no reuse
    // identifier, so retireView deletes it.
    QWidget* view = nullptr;
    if (auto* d = m_delegate.get())
        view = edge == Edge::Header ? d->viewForHeader(*this, section) : d->viewForFooter(*this, section);
    if (view)
        return view;
    if (edge == Edge::Footer)
        return nullptr;
    auto* ds = m_dataSource.get();
    const QString title = ds ? ds->titleForHeader(*this, section) : QString();
    if (title.isEmpty())
        return nullptr;
    auto* label = new QLabel(title, contentView());
    label->setProperty(kOwnedProperty, true);
    label->setContentsMargins(15, 0, 15, 0);
    // Only plain headers paint a background, which covers the rows that slide under a pinned
    // header. Grouped headers stay transparent and bottom-aligned.
    label->setAutoFillBackground(m_style == Style::Plain);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::WindowText, QColor(0x6D, 0x6D, 0x72));
    label->setPalette(palette);
    QFont font = label->font();
    ui::setFontPoints(font, m_style == Style::Plain ? 14 : 13);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | (m_style == Style::Plain ? Qt::AlignVCenter : Qt::AlignBottom));
    return label;
}

void TableView::retireView(Edge edge, int section, QWidget* view)
{
    if (auto* d = m_delegate.get()) {
        if (edge == Edge::Header)
            d->didEndDisplayingHeaderView(*this, *view, section);
        else
            d->didEndDisplayingFooterView(*this, *view, section);
    }
    // Views the table did not make are only hidden. Owned views without an identifier, such as
    // title labels, are deleted; the rest are pooled.
    view->hide();
    if (!ownedByTable(view))
        return;
    const QString id = view->property(kReuseProperty).toString();
    if (id.isEmpty()) {
        view->deleteLater();
        return;
    }
    m_viewPool.put(id, view);
}

void TableView::layoutSupplementary(Edge edge, double top, double bottom)
{
    auto& shown = edge == Edge::Header ? m_headers : m_footers;
    // The pin line is the top of the visible area, below the content inset.
    const double stickyTop = top + adjustedContentInset().top();
    auto frameOf = [&](int section) {
        const auto& m = m_sections[size_t(section)];
        if (edge == Edge::Footer)
            return QRectF(0, m.rowTops.back(), width(), m.footer);
        double y = m.top;
        // Plain headers stay at the top while their section scrolls under them.
        if (m_style == Style::Plain)
            y = std::max(y, std::min(stickyTop, m.rowTops.back() - m.header));
        return QRectF(0, y, width(), m.header);
    };
    std::set<int> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto& m = m_sections[size_t(s)];
        // Sections are sorted by top, so the scan stops at the first section that starts below the
        // viewport.
        if (m.bottom() <= top)
            continue;
        if (m.top >= bottom)
            break;
        const double h = edge == Edge::Header ? m.header : m.footer;
        if (h <= 0)
            continue;
        const QRectF frame = frameOf(s);
        if (frame.bottom() > top && frame.top() < bottom)
            wanted.insert(s);
    }
    for (auto it = shown.begin(); it != shown.end();) {
        // Entries holding null (sections that got no view) are dropped as well, so the view is
        // asked for again on the next pass.
        if (!it->second || !wanted.count(it->first)) {
            QWidget* view = it->second;
            const int section = it->first;
            it = shown.erase(it);
            if (view)
                retireView(edge, section, view);
        } else {
            ++it;
        }
    }
    for (int s : wanted) {
        if (!shown.count(s)) {
            QWidget* view = makeSupplementary(edge, s);
            shown[s] = view;
            if (!view)
                continue;
            adopt(view);
            view->setGeometry(frameOf(s).toRect());
            if (auto* d = m_delegate.get()) {
                if (edge == Edge::Header)
                    d->willDisplayHeaderView(*this, *view, s);
                else
                    d->willDisplayFooterView(*this, *view, s);
            }
            view->show();
            // Raised above the cells. The frame is then set again below with both edges rounded
            // separately.
            view->raise();
        }
        if (QWidget* view = shown[s]) {
            const QRectF f = frameOf(s);
            const QRect frame(0, px(f.top()), width(), px(f.bottom()) - px(f.top()));
            if (view->geometry() != frame)
                view->setGeometry(frame);
        }
    }
}

void TableView::contentOffsetChanged()
{
    // Scrolling closes an open delete button unless the swipe itself is in progress.
    if (m_swipeCell && !m_swiping)
        closeSwipe();
    if (!m_inLayout)
        layoutIfNeeded();
}

void TableView::boundsChanged()
{
    if (m_inLayout)
        return;
    // A width change drops the measured heights, since they were measured at the old width.
    if (width() != m_laidOutWidth) {
        m_laidOutWidth = width();
        m_measured.clear();
        m_metricsDirty = true;
    }
    layoutIfNeeded();
    updateSectionIndex();
}

void TableView::showEvent(QShowEvent* event)
{
    // Also lays out when shown, so rows exist before the first scroll or resize.
    ScrollView::showEvent(event);
    layoutIfNeeded();
}

void TableView::reloadData()
{
    // Any pending batch is dropped, because the full reload replaces it.
    m_batch = {};
    m_dataDirty = true;
    setNeedsLayout();
}

// ---- queries ----------------------------------------------------------------------------

TableViewCell* TableView::cellForRow(const IndexPath& path)
{
    layoutIfNeeded();
    // Only rows shown now have cells; an off-screen row gives null.
    return shownViews::find(m_cells, path);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell)
{
    layoutIfNeeded();
    return shownViews::pathOf(m_cells, cell);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows()
{
    layoutIfNeeded();
    return shownViews::sortedPaths(m_cells);
}

std::vector<TableViewCell*> TableView::visibleCells()
{
    std::vector<TableViewCell*> cells;
    // Built from the sorted paths, so the cells come in row order.
    for (const auto& path : indexPathsForVisibleRows())
        cells.push_back(m_cells[path]);
    return cells;
}

QWidget* TableView::headerView(int section)
{
    layoutIfNeeded();
    return shownViews::find(m_headers, section);
}

QWidget* TableView::footerView(int section)
{
    layoutIfNeeded();
    return shownViews::find(m_footers, section);
}

// ---- scrolling and selection ------------------------------------------------------------

void TableView::scrollToRow(const IndexPath& path, ScrollPosition position, bool animated)
{
    // rectForRow lays out first, so validPath below sees current metrics.
    const QRectF row = rectForRow(path);
    if (!validPath(path))
        return;
    const QMarginsF inset = adjustedContentInset();
    const double visibleTop = contentOffset().y() + inset.top();
    const double visibleHeight = height() - inset.top() - inset.bottom();
    const double visibleBottom = visibleTop + visibleHeight;
    // With None, the table scrolls only when the row is not fully visible, and then to the nearer
    // edge.
    if (position == ScrollPosition::None) {
        if (row.top() >= visibleTop && row.bottom() <= visibleBottom)
            return;
        position = row.top() < visibleTop ? ScrollPosition::Top : ScrollPosition::Bottom;
    }
    double y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top: y = row.top() - inset.top(); break;
    case ScrollPosition::Middle: y = row.center().y() - inset.top() - visibleHeight / 2; break;
    // Example: inset top 64, bottom 0, height 600 and a row from 1000 to 1044. Top gives 936,
    // Bottom gives 1044 - 600 = 444, and Middle gives 1022 - 64 - 268 = 690.
    case ScrollPosition::Bottom: y = row.bottom() - height() + inset.bottom(); break;
    case ScrollPosition::None: break;
    }
    setContentOffset({contentOffset().x(), y}, animated);
}

void TableView::selectRow(const IndexPath& path, bool animated, ScrollPosition position)
{
    layoutIfNeeded();
    if (!validPath(path))
        return;
    // Only one row is selected at a time. Selecting from code calls no delegate method.
    if (m_selected && *m_selected != path)
        if (auto* old = cellForRow(*m_selected))
            old->setSelected(false, animated);
    m_selected = path;
    if (auto* cell = cellForRow(path))
        cell->setSelected(true, animated);
    if (position != ScrollPosition::None)
        scrollToRow(path, position, animated);
}

void TableView::deselectRow(const IndexPath& path, bool animated)
{
    // Acts only when the path is the current selection.
    if (m_selected != path)
        return;
    m_selected.reset();
    if (auto* cell = cellForRow(path))
        cell->setSelected(false, animated);
}

bool TableView::endEditing()
{
    // Returns whether a focused widget inside the table gave up focus.
    QWidget* focus = window() ? window()->focusWidget() : nullptr;
    if (!focus || !isAncestorOf(focus))
        return false;
    focus->clearFocus();
    return true;
}

void TableView::tap(const IndexPath& tapped)
{
    QPointer<TableView> self(this);
    std::optional<IndexPath> target = tapped;
    // The delegate may redirect the tap to another row or cancel it with nullopt. After each
    // delegate call the QPointer is checked, because the call may have destroyed the table.
    if (auto* d = m_delegate.get())
        target = d->willSelect(*this, tapped);
    if (!self || !target)
        return;
    layoutIfNeeded();
    if (!validPath(*target))
        return;
    if (m_selected && *m_selected != *target) {
        std::optional<IndexPath> leaving = *m_selected;
        // willDeselect may return nullopt or another path. The old row is cleared, and didDeselect
        // sent, only when it returns the path that is still selected.
        if (auto* d = m_delegate.get())
            leaving = d->willDeselect(*this, *leaving);
        if (!self)
            return;
        if (leaving && m_selected == *leaving) {
            m_selected.reset();
            if (auto* cell = cellForRow(*leaving))
                cell->setSelected(false);
            if (auto* d = m_delegate.get())
                d->didDeselect(*this, *leaving);
            if (!self)
                return;
        }
    }
    if (!validPath(*target))
        return;
    m_selected = *target;
    if (auto* cell = cellForRow(*target))
        cell->setSelected(true);
    if (auto* d = m_delegate.get())
        d->didSelect(*this, *target);
}

void TableView::unhighlightPressed()
{
    // If the pressed cell is shown but no longer highlighted, didUnhighlight is not sent. If the
    // row has scrolled away, the delegate still gets it.
    if (!m_pressed)
        return;
    const IndexPath path = *m_pressed;
    m_pressed.reset();
    if (auto* cell = cellForRow(path)) {
        if (!cell->isHighlighted())
            return;
        cell->setHighlighted(false);
    }
    if (auto* d = m_delegate.get())
        d->didUnhighlight(*this, path);
}

// ---- touches ----------------------------------------------------------------------------

void TableView::mousePressEvent(QMouseEvent* event)
{
    m_pressed.reset();
    m_swiping = false;
    m_pressClosedSwipe = false;
    m_pressPoint = event->position();
    ScrollView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (m_swipeCell) {
        // The first touch anywhere else only closes an open delete button.
        closeSwipe();
        m_pressClosedSwipe = true;
        return;
    }
    // Event positions are in viewport coordinates; adding the offset gives content coordinates. A
    // press on a shown header selects nothing.
    const QPointF point = event->position() + contentOffset();
    for (const auto& [section, view] : m_headers)
        if (view && view->isVisible() && QRectF(view->geometry()).contains(point))
            return;
    const auto path = indexPathForRow(point);
    if (!path)
        return;
    m_pressed = path;
    auto* d = m_delegate.get();
    // The press is remembered even when the delegate refuses the highlight, so the release can
    // still tap the row.
    if (d && !d->shouldHighlight(*this, *path))
        return;
    if (auto* cell = cellForRow(*path))
        cell->setHighlighted(true);
    if (d)
        d->didHighlight(*this, *path);
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF delta = event->position() - m_pressPoint;
    if (m_swiping) {
        event->accept();
        if (m_swipeCell) {
            const double full = m_swipeCell->swipeButtonWidth(m_swipeCell->m_deleteButton
                                                                  ? m_swipeCell->m_deleteButton->text()
                                                                  : QString());
            // Dragging back to the right hides the button, and dragging further left opens it to
            // at most 1.2 times its full width. Example: full width 80 and a finger 100 pixels
            // left of the press gives a reveal of 96.
            const double reveal = std::clamp(m_swipeStartReveal - delta.x(), 0.0, full * 1.2);
            m_swipeCell->setSwipeReveal(reveal, QString());
        }
        return;
    }
    // A swipe starts when the press has moved more than 8 pixels left and mostly sideways, the
    // scroll view is not dragging, and the data source lets the row be edited. Example: dx -12
    // with dy 6 starts a swipe; dx -12 with dy 9 does not, since 12 is not above 13.5.
    if (m_pressed && !isDragging() && delta.x() < -kSwipeThreshold && std::abs(delta.x()) > 1.5 * std::abs(delta.y())) {
        auto* ds = m_dataSource.get();
        const IndexPath path = *m_pressed;
        if (ds && ds->canEditRow(*this, path)) {
            if (TableViewCell* cell = cellForRow(path)) {
                unhighlightPressed();
                cancelTracking();
                m_swiping = true;
                m_swipePath = path;
                m_swipeCell = cell;
                m_swipeStartReveal = 0;
                QString title = QStringLiteral("删除");
                if (auto* d = m_delegate.get())
                    title = d->titleForDeleteConfirmation(*this, path);
                QPointer<TableView> self(this);
                // Checks through the QPointer that the table still exists and this cell is still
                // the swiped one, then closes the swipe before asking the data source to delete
                // the row.
                cell->m_onDelete = [self, cell] {
                    if (!self || self->m_swipeCell != cell || !self->m_swipePath)
                        return;
                    const IndexPath target = *self->m_swipePath;
                    self->closeSwipe();
                    if (auto* source = self->m_dataSource.get())
                        source->commitDelete(*self, target);
                };
                // The button opens as far as the finger has moved, up to its own width.
                cell->setSwipeReveal(std::min(-delta.x(), cell->swipeButtonWidth(title)), title);
                event->accept();
                return;
            }
        }
    }
    ScrollView::mouseMoveEvent(event);
    if (isDragging() || hasPassedDragOn())
        unhighlightPressed();
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_swiping) {
        event->accept();
        m_swiping = false;
        if (m_swipeCell) {
            const double full = m_swipeCell->swipeButtonWidth(m_swipeCell->m_deleteButton->text());
            // On release the button snaps fully open if at least half of it shows, and closes
            // otherwise. Example: full width 80 and a reveal of 45 snaps to 80.
            if (m_swipeCell->m_swipeReveal >= full / 2)
                m_swipeCell->setSwipeReveal(full, QString());
            else
                closeSwipe();
        }
        return;
    }
    const bool wasDragging = isDragging();
    ScrollView::mouseReleaseEvent(event);
    // Only a left-button release that follows no drag, and is not the one that closed a swipe,
    // taps the pressed row.
    if (event->button() != Qt::LeftButton || wasDragging || m_pressClosedSwipe) {
        unhighlightPressed();
        return;
    }
    // Copied before unhighlightPressed resets m_pressed.
    const auto pressed = m_pressed;
    unhighlightPressed();
    if (pressed)
        tap(*pressed);
}

void TableView::closeSwipe()
{
    if (m_swipeCell) {
        m_swipeCell->setSwipeReveal(0, QString());
        m_swipeCell->m_onDelete = nullptr;
    }
    m_swipeCell = nullptr;
    m_swipePath.reset();
}

// ---- section index ----------------------------------------------------------------------

void TableView::updateSectionIndex()
{
    auto* ds = m_dataSource.get();
    const QStringList titles = ds ? ds->sectionIndexTitles(*this) : QStringList();
    if (titles != m_sectionIndex->titles())
        m_sectionIndex->setTitles(titles);
    const QMarginsF inset = adjustedContentInset();
    // The index runs down the right edge inside the content insets. It is shown only when the data
    // source gives titles.
    m_sectionIndex->setGeometry(width() - SectionIndex::preferredWidth, px(inset.top()), SectionIndex::preferredWidth,
                                std::max(0, height() - px(inset.top()) - px(inset.bottom())));
    m_sectionIndex->setVisible(!titles.isEmpty());
    m_sectionIndex->raise();
}

void TableView::sectionIndexTapped(int index)
{
    auto* ds = m_dataSource.get();
    const QStringList titles = m_sectionIndex->titles();
    if (!ds || index < 0 || index >= titles.size())
        return;
    // The data source maps the tapped title to a section. rectForSection gives a null rect for an
    // invalid section, and scrollToSection ignores that.
    scrollToSection(ds->sectionForSectionIndexTitle(*this, titles[index], index));
}

void TableView::scrollToSection(int section)
{
    const QRectF rect = rectForSection(section);
    if (rect.isNull())
        return;
    setContentOffset({contentOffset().x(), rect.top() - adjustedContentInset().top()}, true);
}

// ---- batch updates ----------------------------------------------------------------------

void TableView::beginUpdates()
{
    // Calls nest; only the outermost endUpdates applies the batch.
    ++m_updateDepth;
}

void TableView::endUpdates()
{
    // An endUpdates without a matching begin is ignored.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth > 0)
        return;
    if (m_batch.empty()) {
        // An empty batch re-measures the rows: those on screen from their cells as they are now
        // (a text view that grew), the others when they come into view. Rows measured before keep
        // their height meanwhile, so nothing jumps.
        remeasureShownRows();
        layoutIfNeeded();
        return;
    }
    applyBatch();
}

template <typename T>
void TableView::enqueue(std::set<T>& changes, const std::vector<T>& items)
{
    changes.insert(items.begin(), items.end());
    // Outside a begin and end pair, each change applies at once.
    if (m_updateDepth == 0)
        applyBatch();
}

// The animation argument is unused, so every change applies without animation.
void TableView::insertSections(const std::vector<int>& sections, RowAnimation)
{
    enqueue(m_batch.insertSections, sections);
}

void TableView::deleteSections(const std::vector<int>& sections, RowAnimation)
{
    enqueue(m_batch.deleteSections, sections);
}

void TableView::reloadSections(const std::vector<int>& sections, RowAnimation)
{
    enqueue(m_batch.reloadSections, sections);
}

void TableView::insertRows(const std::vector<IndexPath>& paths, RowAnimation)
{
    enqueue(m_batch.insertRows, paths);
}

void TableView::deleteRows(const std::vector<IndexPath>& paths, RowAnimation)
{
    enqueue(m_batch.deleteRows, paths);
}

void TableView::reloadRows(const std::vector<IndexPath>& paths, RowAnimation)
{
    enqueue(m_batch.reloadRows, paths);
}

void TableView::applyBatch()
{
    // The batch is moved out first, so changes queued from data source calls during the update go
    // into a fresh batch.
    Batch batch = std::move(m_batch);
    m_batch = {};
    auto* ds = m_dataSource.get();
    // Without an up-to-date picture of the old rows, or while laying out, ask everything again.
    if (m_inLayout || m_dataDirty || !ds) {
        reloadData();
        return;
    }
    const int oldSections = int(m_sections.size());
    auto fallBack = [this] {
        m_dataDirty = true;
        layoutIfNeeded();
    };

    // Where each new section comes from: an old section number, or -1 when inserted.
    for (int s : batch.deleteSections)
        if (s < 0 || s >= oldSections)
            return fallBack();
    for (int s : batch.reloadSections)
        if (s < 0 || s >= oldSections)
            return fallBack();
    const int newSections = std::max(0, ds->numberOfSections(*this));
    // Example: 5 old sections with delete 1 and insert 0 and 3 means the data source must now
    // report 6.
    if (newSections != oldSections - int(batch.deleteSections.size()) + int(batch.insertSections.size()))
        return fallBack();
    std::vector<int> sectionFrom(size_t(newSections), -1);
    {
        int old = 0;
        // Walks the new sections in order, skipping inserted ones and pairing each of the others
        // with the next old section that was not deleted. With the example above, sectionFrom is
        // -1, 0, 2, -1, 3, 4.
        for (int n = 0; n < newSections; ++n) {
            if (batch.insertSections.count(n))
                continue;
            while (old < oldSections && batch.deleteSections.count(old))
                ++old;
            if (old >= oldSections)
                return fallBack();
            sectionFrom[size_t(n)] = old++;
        }
        while (old < oldSections && batch.deleteSections.count(old))
            ++old;
        // Every old section must be used up; anything left over means the counts did not match.
        if (old != oldSections)
            return fallBack();
    }

    // Where each new row comes from, per surviving section.
    std::map<IndexPath, IndexPath> moved; // old path -> new path
    for (int n = 0; n < newSections; ++n) {
        const int o = sectionFrom[size_t(n)];
        // Inserted and reloaded sections carry no rows over, so their old cells are retired.
        if (o < 0 || batch.reloadSections.count(o))
            continue;
        const int oldRows = m_sections[size_t(o)].rows();
        int deleted = 0, inserted = 0;
        // Deleted rows are counted by old section number and inserted rows by new section number,
        // matching how rows are paired below.
        for (const auto& p : batch.deleteRows)
            if (p.section == o)
                ++deleted;
        for (const auto& p : batch.insertRows)
            if (p.section == n)
                ++inserted;
        const int newRows = std::max(0, ds->numberOfRows(*this, n));
        if (newRows != oldRows - deleted + inserted)
            return fallBack();
        int old = 0;
        for (int r = 0; r < newRows; ++r) {
            if (batch.insertRows.count({n, r}))
                continue;
            while (old < oldRows && batch.deleteRows.count({o, old}))
                ++old;
            if (old >= oldRows)
                return fallBack();
            // A reloaded row uses up an old row but stays out of moved, so its cell is retired and
            // a new one is made.
            if (!batch.reloadRows.count({o, old}))
                moved[{o, old}] = {n, r};
            ++old;
        }
    }
    std::map<int, int> sectionMoved; // old section -> new section, for headers and footers
    for (int n = 0; n < newSections; ++n)
        if (sectionFrom[size_t(n)] >= 0 && !batch.reloadSections.count(sectionFrom[size_t(n)]))
            sectionMoved[sectionFrom[size_t(n)]] = n;

    // Cells of rows that went or are reloaded leave; the others take their new numbers.
    auto cells = std::move(m_cells);
    m_cells.clear();
    std::vector<std::pair<IndexPath, TableViewCell*>> leaving;
    for (auto& [path, cell] : cells) {
        if (!cell)
            continue;
        const auto to = moved.find(path);
        if (to == moved.end())
            leaving.emplace_back(path, cell.data());
        else
            m_cells[to->second] = cell;
    }
    for (Edge edge : {Edge::Header, Edge::Footer}) {
        auto& shown = edge == Edge::Header ? m_headers : m_footers;
        auto views = std::move(shown);
        shown.clear();
        // Headers and footers of surviving sections are renumbered; those of deleted or reloaded
        // sections are retired.
        for (auto& [section, view] : views) {
            const auto to = sectionMoved.find(section);
            if (to != sectionMoved.end())
                shown[to->second] = view;
            else if (view)
                retireView(edge, section, view);
        }
    }
    // The selection follows its row to the new path. A deleted or reloaded selected row is
    // deselected without any delegate call.
    if (m_selected) {
        const auto to = moved.find(*m_selected);
        if (to == moved.end())
            m_selected.reset();
        else
            m_selected = to->second;
    }
    // An open swipe follows its row in the same way, or closes.
    if (m_swipePath && !moved.count(*m_swipePath))
        closeSwipe();
    else if (m_swipePath)
        m_swipePath = moved[*m_swipePath];
    // Leaving cells are retired after the renumbering, and didEndDisplaying still gets each cell's
    // old path.
    for (const auto& [path, cell] : leaving)
        retireCell(path, cell);
    // All measured heights are dropped, since they are keyed by the old paths.
    m_measured.clear();
    m_metricsDirty = true;
    layoutIfNeeded();
}

} // namespace ui
