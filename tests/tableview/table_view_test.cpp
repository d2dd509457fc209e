/*
 * Tests TableView's selection protocol, header and row geometry, cell ownership, row and section
 * updates, and self-sizing rows. The model, NamedRows, acts as both data source and delegate and
 * names every row. It hands out one persistent cell per name from a map it owns, answers heights
 * from maps, and logs each delegate call as text so tests can compare exact sequences. The fixture
 * can rebuild the table in another style with makeTable. attach connects the model, lays out and
 * clears the log, and helpers turn index paths into touch points or into section.row=name strings
 * for the visible rows. Tests fill the model before attach, since layout reads it at once.
 */
#include "Finger.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>

using ui::IndexPath;
using ui::TableView;
using ui::TableViewCell;

namespace {

// Formats an index path as section.row, the form used in log entries and by shownNames.
QString str(const IndexPath& p) { return QStringLiteral("%1.%2").arg(p.section).arg(p.row); }

// A form-like model: named rows in sections, each row with one persistent cell that the
// fixture owns (the table must only borrow them).
class NamedRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<std::vector<QString>> sections;
    // Cells are created on first request and owned here; a row with a given name gets the same
    // cell object every time it is asked for.
    std::map<QString, std::unique_ptr<TableViewCell>> cells;
    // Rows without an entry answer nullopt, leaving the table to use its own height.
    std::map<QString, double> heights;
    std::map<int, double> headerHeights;
    std::map<int, QWidget*> headerViews;
    std::map<QString, int> asked;      // cellForRow calls per row name
    QStringList log;
    bool editable = false;
    // When empty, willSelect accepts the tapped row; otherwise its answer redirects the selection,
    // or refuses it with nullopt.
    std::function<std::optional<IndexPath>(const IndexPath&)> willSelectAnswer;

    int numberOfSections(TableView&) override { return int(sections.size()); }
    int numberOfRows(TableView&, int s) override { return int(sections[size_t(s)].size()); }
    TableViewCell* cellForRow(TableView&, const IndexPath& p) override
    {
        const QString name = sections[size_t(p.section)][size_t(p.row)];
        ++asked[name];
        // operator[] inserts an empty pointer on first use, and the null check below then fills
        // it.
        auto& cell = cells[name];
        if (!cell) {
            cell = std::make_unique<TableViewCell>();
            cell->setObjectName(name);
        }
        return cell.get();
    }
    std::optional<double> heightForRow(TableView&, const IndexPath& p) override
    {
        const auto it = heights.find(sections[size_t(p.section)][size_t(p.row)]);
        return it == heights.end() ? std::nullopt : std::optional<double>(it->second);
    }
    std::optional<double> heightForHeader(TableView&, int s) override
    {
        const auto it = headerHeights.find(s);
        return it == headerHeights.end() ? std::nullopt : std::optional<double>(it->second);
    }
    QWidget* viewForHeader(TableView&, int s) override
    {
        log << QStringLiteral("viewForHeader %1").arg(s);
        const auto it = headerViews.find(s);
        return it == headerViews.end() ? nullptr : it->second;
    }
    bool canEditRow(TableView&, const IndexPath&) override { return editable; }
    void commitDelete(TableView& table, const IndexPath& p) override
    {
        log << "commitDelete " + str(p);
        // The model shrinks before deleteRows, so its counts agree when the table rereads them.
        sections[size_t(p.section)].erase(sections[size_t(p.section)].begin() + p.row);
        table.deleteRows({p}, TableView::RowAnimation::Fade);
    }
    QString titleForDeleteConfirmation(TableView&, const IndexPath&) override
    {
        return QStringLiteral("左滑删除");
    }

    std::optional<IndexPath> willSelect(TableView&, const IndexPath& p) override
    {
        log << "willSelect " + str(p);
        return willSelectAnswer ? willSelectAnswer(p) : std::optional<IndexPath>(p);
    }
    void didSelect(TableView&, const IndexPath& p) override { log << "didSelect " + str(p); }
    std::optional<IndexPath> willDeselect(TableView&, const IndexPath& p) override
    {
        log << "willDeselect " + str(p);
        return p;
    }
    void didDeselect(TableView&, const IndexPath& p) override { log << "didDeselect " + str(p); }
    void didHighlight(TableView&, const IndexPath& p) override { log << "didHighlight " + str(p); }
    void didUnhighlight(TableView&, const IndexPath& p) override { log << "didUnhighlight " + str(p); }
    void willDisplay(TableView&, TableViewCell& c, const IndexPath& p) override
    {
        log << "willDisplay " + c.objectName() + " at " + str(p);
    }
    void didEndDisplaying(TableView&, TableViewCell& c, const IndexPath& p) override
    {
        log << "didEndDisplaying " + c.objectName() + " at " + str(p);
    }

    // Builds n names from prefix0 to prefix(n-1); for example, names("r", 3) gives r0, r1 and r2.
    static std::vector<QString> names(const QString& prefix, int n)
    {
        std::vector<QString> v;
        for (int i = 0; i < n; ++i)
            v.push_back(prefix + QString::number(i));
        return v;
    }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeTable(TableView::Style::Plain);
    }
    void makeTable(TableView::Style style)
    {
        // Replacing the unique_ptr destroys any earlier table, so a test can switch style after
        // SetUp.
        table = std::make_unique<TableView>(style);
        table->resize(375, 812);
        table->show();
    }
    void attach()
    {
        table->setDataSource(&model);
        table->setDelegate(&model);
        table->layoutIfNeeded();
        // Clearing the log after the layout drops the willDisplay entries from the first layout.
        model.log.clear();
    }
    QPoint centreOf(const IndexPath& p)
    {
        const QRectF r = table->rectForRow(p);
        // Row rects are in content coordinates; subtracting the offset gives the point in the
        // table's own coordinates where a touch lands.
        return (r.center() - table->contentOffset()).toPoint();
    }
    // Visible rows by the names of their cells.
    QStringList shownNames()
    {
        QStringList names;
        for (const auto& p : table->indexPathsForVisibleRows())
            names << str(p) + "=" + table->cellForRow(p)->objectName();
        return names;
    }

    NamedRows model;
    std::unique_ptr<TableView> table;
};

TEST_F(TableViewTest, TapWhileAnotherRowIsSelectedRunsTheSelectionProtocolInOrder)
{
    model.sections = {NamedRows::names("r", 3)};
    attach();
    Finger finger(table.get());
    finger.tap(centreOf({0, 0}));
    // The first tap selected row 0; its log is dropped so only the second tap's sequence is
    // compared.
    model.log.clear();

    finger.tap(centreOf({0, 1}));

    // Highlight comes and goes with the touch, then willSelect runs before the old row is
    // deselected, and didSelect comes last.
    EXPECT_EQ(model.log, QStringList({"didHighlight 0.1", "didUnhighlight 0.1", "willSelect 0.1",
                                      "willDeselect 0.0", "didDeselect 0.0", "didSelect 0.1"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
    EXPECT_TRUE(table->cellForRow({0, 1})->isSelected());
    EXPECT_FALSE(table->cellForRow({0, 0})->isSelected());
}

TEST_F(TableViewTest, WillSelectDecidesTheRowAndADelegateThatDeselectsItselfSkipsWillDeselect)
{
    model.sections = {NamedRows::names("r", 3)};
    attach();
    Finger finger(table.get());

    // Redirected: the answer is the row that gets selected.
    model.willSelectAnswer = [](const IndexPath&) { return IndexPath{0, 2}; };
    finger.tap(centreOf({0, 0}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(model.log.contains("didSelect 0.2"));

    // Refused: nothing changes.
    model.log.clear();
    model.willSelectAnswer = [](const IndexPath&) { return std::nullopt; };
    finger.tap(centreOf({0, 1}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_FALSE(model.log.join(",").contains("didSelect"));

    // A form engine deselects the old row itself inside willSelect: the table then has
    // nothing left to deselect.
    model.log.clear();
    model.willSelectAnswer = [this](const IndexPath& p) {
        // Dereferences the current selection, which the earlier steps leave at row 2.
        table->deselectRow(*table->indexPathForSelectedRow(), false);
        return p;
    };
    finger.tap(centreOf({0, 0}));
    // willDeselect and didDeselect are missing because no selection is left once willSelect
    // returns.
    EXPECT_EQ(model.log, QStringList({"didHighlight 0.0", "didUnhighlight 0.0", "willSelect 0.0", "didSelect 0.0"}));
}

TEST_F(TableViewTest, ProgrammaticSelectionCallsNoDelegateAndNothingDeselectsByItself)
{
    model.sections = {NamedRows::names("r", 60)};
    attach();

    table->selectRow({0, 1}, false, TableView::ScrollPosition::None);
    table->selectRow({0, 40}, true, TableView::ScrollPosition::Middle);
    // Row 40 starts off screen, so the test waits for the animated scroll until the row has a
    // cell.
    ASSERT_TRUE(waitFor([&] { return table->cellForRow({0, 40}) != nullptr; }));
    table->deselectRow({0, 3}, false); // not the selected row: no effect

    // The fragment matches willSelect, didSelect, willDeselect and didDeselect at once, and none
    // may appear for calls made in code.
    EXPECT_FALSE(model.log.join(",").contains("elect")) << model.log.join("\n").toStdString();
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 40}));
    EXPECT_TRUE(table->cellForRow({0, 40})->isSelected());
    // Selecting row 40 cleared row 1; that cell is read from the model because row 1 is now off
    // screen.
    EXPECT_FALSE(model.cells["r1"]->isSelected());

    table->deselectRow({0, 40}, true);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(table->cellForRow({0, 40})->isSelected());
}

TEST_F(TableViewTest, LeastNormalHeaderHeightLaysOutAsAbsent)
{
    makeTable(TableView::Style::Grouped); // whose default header height is not zero
    QLabel header(QStringLiteral("header"));
    model.sections = {NamedRows::names("a", 2), NamedRows::names("b", 2)};
    // numeric_limits<double>::min() is the smallest positive normal double; the table lays out
    // such a height as zero but keeps the 30.
    model.headerHeights = {{0, std::numeric_limits<double>::min()}, {1, 30}};
    // One label serves both sections, yet only section 1 should receive it.
    model.headerViews = {{0, &header}, {1, &header}};
    // The same tiny height for footers leaves no gap between the sections.
    table->setSectionFooterHeight(std::numeric_limits<double>::min());
    attach();
    table->reloadData();
    table->layoutIfNeeded();

    EXPECT_EQ(table->rectForHeader(0).height(), 0);
    EXPECT_EQ(table->rectForRow({0, 0}).top(), 0);
    // Section 0 has no header and two 44 point rows, so section 1's header starts at 88 and its
    // first row at 88 + 30 = 118.
    EXPECT_EQ(table->rectForHeader(1), QRectF(0, 88, 375, 30));
    EXPECT_EQ(table->rectForRow({1, 0}).top(), 118);
    // A header of zero height is never asked for its view.
    EXPECT_FALSE(model.log.contains("viewForHeader 0"));
    EXPECT_EQ(table->headerView(0), nullptr);
    EXPECT_EQ(table->headerView(1), &header);
    EXPECT_EQ(header.geometry(), QRect(0, 88, 375, 30));
}

TEST_F(TableViewTest, HiddenCellKeepsItsHeightAndStaysHiddenAcrossScrolling)
{
    model.sections = {NamedRows::names("r", 40)};
    attach();
    TableViewCell* hidden = table->cellForRow({0, 1});
    hidden->setHidden(true);
    table->reloadData();

    // The hidden row 1 still takes its 44 points, so row 2 begins at 88.
    EXPECT_EQ(table->rectForRow({0, 2}).top(), 88);
    EXPECT_EQ(table->cellForRow({0, 1}), hidden);
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(table->cellForRow({0, 2})->isVisible());

    table->scrollToRow({0, 39}, TableView::ScrollPosition::Bottom, false);
    EXPECT_EQ(table->cellForRow({0, 1}), nullptr);
    hidden->setHidden(false); // shown again by its owner while off screen: stays parked
    EXPECT_TRUE(hidden->isHidden());
    table->scrollToRow({0, 0}, TableView::ScrollPosition::Top, false);
    // Back on screen, the cell is shown again by the table.
    EXPECT_TRUE(table->cellForRow({0, 1})->isVisible());
}

TEST_F(TableViewTest, TheTableNeverDeletesCellsItDidNotMake)
{
    model.sections = {NamedRows::names("r", 3)};
    attach();
    QPointer<TableViewCell> borrowed = table->cellForRow({0, 0});
    // Destroying the table must leave the model's cell alive, without a parent and hidden; the
    // QPointer would turn null if the cell had been deleted.
    table.reset();
    ASSERT_TRUE(borrowed);
    EXPECT_EQ(borrowed->parentWidget(), nullptr);
    EXPECT_TRUE(borrowed->isHidden());
}

TEST_F(TableViewTest, RowAndSectionUpdatesKeepEachRowsCell)
{
    model.sections = {{"a", "b", "c"}, {"x", "y"}};
    attach();

    // Each step changes the model, tells the table, then compares the visible rows; each step
    // starts from the result of the one before.
    struct Step {
        const char* name;
        std::function<void()> change;
        QStringList shown;
    };
    const std::vector<Step> steps = {
        {"insert row",
         [&] {
             model.sections[0].insert(model.sections[0].begin() + 1, "new");
             table->insertRows({{0, 1}});
         },
         {"0.0=a", "0.1=new", "0.2=b", "0.3=c", "1.0=x", "1.1=y"}},
        {"delete rows",
         [&] {
             model.sections[0].erase(model.sections[0].begin()); // a
             model.sections[0].erase(model.sections[0].begin() + 1); // b
             // Both paths use the numbering from before the change: a was at 0 and b at 2 while
             // new sat at 1.
             table->deleteRows({{0, 0}, {0, 2}});
         },
         {"0.0=new", "0.1=c", "1.0=x", "1.1=y"}},
        {"batch: old numbers for deletes, new ones for inserts",
         [&] {
             table->beginUpdates();
             model.sections[1].erase(model.sections[1].begin()); // x
             table->deleteRows({{1, 0}});
             model.sections[1].insert(model.sections[1].begin() + 1, "z");
             // The insert uses the final numbering, so z lands at 1.1 after x is gone.
             table->insertRows({{1, 1}});
             table->endUpdates();
         },
         {"0.0=new", "0.1=c", "1.0=y", "1.1=z"}},
        {"insert section",
         [&] {
             model.sections.insert(model.sections.begin(), {"s"});
             // Inserting section 0 moves every existing section up by one number.
             table->insertSections({0});
         },
         {"0.0=s", "1.0=new", "1.1=c", "2.0=y", "2.1=z"}},
        {"delete section",
         [&] {
             model.sections.erase(model.sections.begin() + 1);
             table->deleteSections({1});
         },
         {"0.0=s", "1.0=y", "1.1=z"}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(shownNames(), step.shown) << step.name;
    }

    // A reload asks for the row's cell again and lets the old one go; other rows are kept.
    model.log.clear();
    // z has been asked for before, and the reload must ask exactly once more; y, kept through
    // every step, was asked only at the first layout.
    const int before = model.asked["z"];
    table->reloadRows({{1, 1}});
    EXPECT_EQ(model.asked["z"], before + 1);
    EXPECT_EQ(model.asked["y"], 1);
    EXPECT_TRUE(model.log.contains("didEndDisplaying z at 1.1"));
    EXPECT_TRUE(model.log.contains("willDisplay z at 1.1"));

    table->reloadSections({0});
    // s was first fetched when its section was inserted, so reloading section 0 makes two requests
    // in all.
    EXPECT_EQ(model.asked["s"], 2);
    EXPECT_EQ(model.asked["y"], 1);
}

TEST_F(TableViewTest, UpdatesThatDoNotAddUpFallBackToAFullReload)
{
    model.sections = {{"a", "b"}};
    attach();
    table->selectRow({0, 0}, false, TableView::ScrollPosition::None);
    model.sections[0].push_back("c");
    model.sections[0].push_back("d");
    table->insertRows({{0, 2}}); // two rows appeared, one announced

    EXPECT_EQ(shownNames(), QStringList({"0.0=a", "0.1=b", "0.2=c", "0.3=d"}));
    // A full reload clears the selection, even though a is still at 0.0.
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableViewTest, OnlyRowsOnScreenHaveCells)
{
    model.sections = {NamedRows::names("r", 100)};
    attach();

    // 812 / 44: rows 0 to 18 intersect the screen.
    const auto visible = table->indexPathsForVisibleRows();
    ASSERT_EQ(visible.size(), 19u);
    EXPECT_EQ(visible.back(), (IndexPath{0, 18}));
    EXPECT_EQ(table->cellForRow({0, 19}), nullptr);
    TableViewCell* first = table->cellForRow({0, 0});

    table->scrollToRow({0, 50}, TableView::ScrollPosition::Top, false);
    // Putting row 50 at the top sets the offset to the top of that row: 50 rows of 44 points.
    EXPECT_EQ(table->contentOffset().y(), 50 * 44);
    EXPECT_NE(table->cellForRow({0, 50}), nullptr);
    EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
    // Once a cell leaves the screen, the table no longer maps it to a row, and it hides the cell.
    EXPECT_EQ(table->indexPathForCell(first), std::nullopt);
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(table->indexPathForCell(table->cellForRow({0, 60})), (IndexPath{0, 60}));
}

TEST_F(TableViewTest, AutomaticRowsTakeTheHeightOfTheirShownCellsAndEstimatesElsewhere)
{
    model.sections = {NamedRows::names("r", 100)};
    for (const auto& name : model.sections[0]) {
        // automaticDimension makes the table size each row from its cell's layout, here a 100
        // point body with no margins.
        model.heights[name] = TableView::automaticDimension;
        auto cell = std::make_unique<TableViewCell>();
        auto* layout = new QVBoxLayout(cell->contentView());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget;
        body->setFixedHeight(100);
        layout->addWidget(body);
        cell->setObjectName(name);
        model.cells[name] = std::move(cell);
    }
    // Rows that have never been laid out take this estimate.
    table->setEstimatedRowHeight(30);
    attach();

    // Row 0 measured 100 points, so row 1 starts at 100 and is 100 tall.
    EXPECT_EQ(table->rectForRow({0, 1}), QRectF(0, 100, 375, 100));
    EXPECT_EQ(table->rectForRow({0, 99}).height(), 30); // never shown: still the estimate
    EXPECT_EQ(table->cellForRow({0, 1})->geometry(), QRect(0, 100, 375, 100));
}

// A plain cell whose text label takes as many lines as it needs grows with its text, as the
// self-sizing rows of a phone do; one line, or a label held to one line, keeps the default row.
TEST_F(TableViewTest, AnAutomaticPlainRowGrowsWithTheLinesOfItsTextLabel)
{
    // lines goes to setNumberOfLines: 0 lets the label wrap over as many lines as it needs, and 1
    // holds it to one line.
    struct Case { const char* name; QString text; int lines; };
    const std::vector<Case> cases{
        {"one", QStringLiteral("课程名: 安全"), 0},
        {"five", QStringLiteral("课程名: 安全\n开始日期: 2026/03/11\n讲师: 王\n学时: 2\n是否通过: 是"), 0},
        {"held", QStringLiteral("课程名: 安全\n开始日期: 2026/03/11\n讲师: 王"), 1},
    };
    model.sections = {{}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        model.sections[0].push_back(name);
        model.heights[name] = TableView::automaticDimension;
        auto cell = std::make_unique<TableViewCell>();
        cell->textLabel()->setNumberOfLines(c.lines);
        cell->textLabel()->setText(c.text);
        cell->setObjectName(name);
        model.cells[name] = std::move(cell);
    }
    attach();

    // The one-line label's height at width 345 is taken as the height of one line.
    const double lineHeight = model.cells["one"]->textLabel()->heightForWidth(345);
    ASSERT_GT(lineHeight, 0);
    // The one-line row and the row held to one line both keep the default 44.
    EXPECT_EQ(table->rectForRow({0, 0}).height(), 44);
    EXPECT_EQ(table->rectForRow({0, 2}).height(), 44);
    auto* five = model.cells["five"].get();
    const double fiveHeight = table->rectForRow({0, 1}).height();
    EXPECT_GE(fiveHeight, 5 * lineHeight) << "the row hides lines of its text";
    // The label is laid out over the whole row, so every line is drawn inside it.
    EXPECT_EQ(five->geometry().height(), int(fiveHeight));
    EXPECT_GE(five->textLabel()->height(), five->textLabel()->heightForWidth(five->textLabel()->width()));
}

TEST_F(TableViewTest, AnEmptyUpdatePairRemeasuresTheShownRowsAndKeepsTheOthers)
{
    model.sections = {NamedRows::names("r", 100)};
    std::map<QString, QWidget*> bodies;
    for (const auto& name : model.sections[0]) {
        model.heights[name] = TableView::automaticDimension;
        auto cell = std::make_unique<TableViewCell>();
        auto* layout = new QVBoxLayout(cell->contentView());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget;
        body->setFixedHeight(100);
        layout->addWidget(body);
        bodies[name] = body;
        cell->setObjectName(name);
        model.cells[name] = std::move(cell);
    }
    table->setEstimatedRowHeight(30);
    attach();
    table->scrollToRow({0, 20}, TableView::ScrollPosition::Top, false);
    // Laying out after each scroll measures the rows near row 20 and those at the top while each
    // of them is shown.
    table->layoutIfNeeded();
    table->scrollToRow({0, 0}, TableView::ScrollPosition::Top, false);
    table->layoutIfNeeded();

    // A shown row whose content grew takes its new height at once; a row measured while it was
    // shown keeps its height off screen.
    bodies["r1"]->setFixedHeight(180);
    table->beginUpdates();
    // With nothing between them, the pair only makes the table remeasure.
    table->endUpdates();
    EXPECT_EQ(table->rectForRow({0, 1}), QRectF(0, 100, 375, 180));
    EXPECT_EQ(table->cellForRow({0, 1})->geometry(), QRect(0, 100, 375, 180));
    // Row 20 was measured at 100 while shown and keeps that height; row 99 was never shown and
    // stays at the 30 estimate.
    EXPECT_EQ(table->rectForRow({0, 20}).height(), 100);
    EXPECT_EQ(table->rectForRow({0, 99}).height(), 30);
}

TEST_F(TableViewTest, EndEditingTakesTheFocusFromAnInputInsideTheTable)
{
    model.sections = {{"a"}};
    attach();
    auto* field = new QLineEdit(table->cellForRow({0, 0})->contentView());
    field->show();
    table->activateWindow();
    // Keyboard focus only takes hold in an active window, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    EXPECT_TRUE(table->endEditing());
    EXPECT_FALSE(field->hasFocus());
    // endEditing answers true when it took the focus away and false on the second call, when no
    // input inside the table has focus.
    EXPECT_FALSE(table->endEditing());
}

} // namespace

namespace {

// A spacer row turns its bottom line off; any other cell keeps it.
TEST(TableViewCellSeparator, ACellDrawsItsBottomLineUnlessItsOwnerTurnsItOff)
{
    TableViewCell cell;
    // With zero insets, any separator drawn crosses the bottom row of pixels.
    cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
    cell.resize(120, 44);
    // True when every pixel in the image's last row has the background colour, meaning no
    // separator was painted there.
    const auto bottomRowIsBackground = [&cell] {
        const QImage image = cell.grab().toImage();
        const int y = image.height() - 1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != cell.backgroundColor())
                return false;
        return true;
    };
    EXPECT_TRUE(cell.isSeparatorShown());
    EXPECT_FALSE(bottomRowIsBackground());
    cell.setSeparatorShown(false);
    EXPECT_TRUE(bottomRowIsBackground());
}

} // namespace
