#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QColor>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace ui {

class SectionIndex;

// A list of sections of rows, asked of a data source and a delegate.
//
// Only rows in view have cells. A row's cell is asked of the data source each time the row
// comes into view, and given back (didEndDisplaying) when it leaves.
//
// Ownership of cells and of header and footer views:
// - made by a factory registered here (dequeueReusable...): the table's. When one leaves the
//   screen it waits in the reuse pool; it is deleted with the table.
// - anything else the data source or delegate hands out stays the caller's: the table moves
//   it into its content view to show it, hides it when it leaves the screen, never deletes it,
//   and gives it back without a parent when the table is destroyed. A form that keeps one
//   persistent cell per row works this way.
//
// Selection is single. A tap asks willSelect, deselects the previous row (willDeselect,
// didDeselect), selects and tells didSelect. selectRow()/deselectRow() call no delegate, and
// the table never deselects a row by itself.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class RowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
    enum class SeparatorStyle { None, SingleLine };
    using CellFactory = std::function<TableViewCell*()>;
    using ViewFactory = std::function<QWidget*()>;

    // A row height that asks the cell itself (its heightForWidth), estimated until shown.
    static constexpr double automaticDimension = -1;

    explicit TableView(Style style = Style::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }
    TableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return m_delegate.get(); }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(double height);
    // Heights of headers and footers the delegate does not answer for.
    double sectionHeaderHeight() const;
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const;
    void setSectionFooterHeight(double height);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    // Above the first and below the last section; the table owns them, at their own height.
    QWidget* tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget* view);
    void setSectionIndexColor(const QColor& color);
    void setSectionIndexBackgroundColor(const QColor& color);

    void registerCell(const QString& identifier, CellFactory factory);
    // A waiting cell of that kind (after prepareForReuse) or a new one; nullptr when nothing
    // is registered under the identifier.
    TableViewCell* dequeueReusableCell(const QString& identifier);
    void registerHeaderFooterView(const QString& identifier, ViewFactory factory);
    QWidget* dequeueReusableHeaderFooterView(const QString& identifier);

    // Everything is asked again; the selection is cleared.
    void reloadData();
    // Changes between begin and end are applied together at the end, as on the phone: reloads and
    // deletions use the numbers from before, insertions the numbers after. Counts that do not
    // add up fall back to a full reload. Nested pairs are allowed; an empty pair re-measures the rows (those on screen at once).
    void beginUpdates();
    void endUpdates();
    void insertSections(const std::vector<int>& sections, RowAnimation animation = RowAnimation::Automatic);
    void deleteSections(const std::vector<int>& sections, RowAnimation animation = RowAnimation::Automatic);
    void reloadSections(const std::vector<int>& sections, RowAnimation animation = RowAnimation::Automatic);
    void insertRows(const std::vector<IndexPath>& paths, RowAnimation animation = RowAnimation::Automatic);
    void deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation = RowAnimation::Automatic);
    void reloadRows(const std::vector<IndexPath>& paths, RowAnimation animation = RowAnimation::Automatic);

    int numberOfSections();
    int numberOfRows(int section);
    // Content coordinates.
    QRectF rectForRow(const IndexPath& path);
    QRectF rectForHeader(int section);
    QRectF rectForSection(int section);
    std::optional<IndexPath> indexPathForRow(const QPointF& contentPoint);

    // Only rows on screen have cells: nullptr for any other row.
    TableViewCell* cellForRow(const IndexPath& path);
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell);
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::vector<TableViewCell*> visibleCells();
    QWidget* headerView(int section);
    QWidget* footerView(int section);

    void scrollToRow(const IndexPath& path, ScrollPosition position, bool animated);
    void selectRow(const IndexPath& path, bool animated, ScrollPosition position);
    void deselectRow(const IndexPath& path, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }

    // Tab and Shift+Tab from a text input inside the table: when set, the table's owner moves
    // editing on itself (rows off screen included) and answers true; otherwise, or on false,
    // the screen's next input in reading order takes over.
    std::function<bool(QWidget* from, bool forward)> moveEditing;

    // Takes the focus from any input inside the table; true when something had it.
    bool endEditing();

    void layoutIfNeeded() override;

protected:
    void contentOffsetChanged() override;
    void boundsChanged() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct SectionMetrics {
        double top = 0;
        double header = 0;
        double footer = 0;
        std::vector<double> rowTops; // one more than rows: the last is where the footer starts
        int rows() const { return int(rowTops.size()) - 1; }
        double bottom() const { return rowTops.back() + footer; }
    };
    struct Batch {
        std::set<int> insertSections, deleteSections, reloadSections;
        std::set<IndexPath> insertRows, deleteRows, reloadRows;
        bool empty() const;
    };
    enum class Edge { Header, Footer };

    bool validPath(const IndexPath& path);
    double rowHeightAt(const IndexPath& path);
    double headerHeightAt(int section, Edge edge);
    void computeMetrics();
    void layoutVisible();
    void layoutSupplementary(Edge edge, double top, double bottom);
    void displayCell(const IndexPath& path);
    // Measures the self-sizing rows that have cells again.
    void remeasureShownRows();
    void retireCell(const IndexPath& path, TableViewCell* cell);
    void retireAll();
    void retireView(Edge edge, int section, QWidget* view);
    QWidget* makeSupplementary(Edge edge, int section);
    void adopt(QWidget* view);
    // Adds to the pending batch, applied at once outside beginUpdates()/endUpdates().
    template <typename T>
    void enqueue(std::set<T>& changes, const std::vector<T>& items);
    void applyBatch();
    void updateSectionIndex();
    void scrollToSection(int section);
    void sectionIndexTapped(int index);
    void closeSwipe();
    void unhighlightPressed();
    void tap(const IndexPath& path);

    Style m_style;
    WeakProtocolRef<TableViewDataSource> m_dataSource;
    WeakProtocolRef<TableViewDelegate> m_delegate;
    double m_rowHeight = 44;
    double m_estimatedRowHeight = 44;
    double m_sectionHeaderHeight = -1; // -1: the style's default
    double m_sectionFooterHeight = -1;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;

    std::vector<SectionMetrics> m_sections;
    double m_sectionsTop = 0;
    int m_laidOutWidth = -1;
    bool m_dataDirty = true;
    bool m_metricsDirty = true;
    bool m_inLayout = false;
    int m_updateDepth = 0;
    Batch m_batch;

    std::unordered_map<IndexPath, QPointer<TableViewCell>> m_cells;
    std::map<int, QPointer<QWidget>> m_headers;
    std::map<int, QPointer<QWidget>> m_footers;
    ReusePool<QString, TableViewCell> m_cellPool;
    ReusePool<QString, QWidget> m_viewPool;
    ForeignViews m_foreign;
    std::unordered_map<IndexPath, double> m_measured;

    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_pressed;
    QPointF m_pressPoint;
    bool m_swiping = false;
    bool m_pressClosedSwipe = false;
    std::optional<IndexPath> m_swipePath;
    QPointer<TableViewCell> m_swipeCell;
    double m_swipeStartReveal = 0;

    SectionIndex* m_sectionIndex = nullptr;
};

} // namespace ui
