/*
 * Tests a horizontally scrolling row of item views fed by a datasource and driven by a manual
 * clock, plus a first-in-first-out queue, a property observer helper and two small views. The
 * Items datasource returns fixed widths and numbered CustomMarqueeView labels, and records every
 * width request. indexes() and lefts() read back the order and position of the visible row. The
 * fixture's make() puts a marquee in an already shown host, so its first layout runs at once.
 * framesUntilAnItemIsAdded then advances the clock one frameInterval at a time until the row
 * grows.
 */
#include "app/core/GlobalConstants.h"
#include "app/widgets/CustomMarqueeView.h"
#include "app/widgets/ImageTitleView.h"
#include "app/widgets/InputView.h"
#include "app/widgets/KeyValueBlockObserver.h"
#include "app/widgets/MarqueeView.h"
#include "app/widgets/Quene.h"
#include "platform/foundation/Log.h"
#include "platform/ui/TextField.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace app;

namespace {

// Items of fixed widths, labelled with their index; records what the marquee asked.
class Items : public MarqueeViewDatasourse {
public:
    explicit Items(std::vector<double> widths) : widths(std::move(widths)) {}
    int numberOfItems(MarqueeView&) override { return int(widths.size()); }
    double widthOfItem(MarqueeView&, int index) override
    {
        // Each request is recorded in order, so a test can tell which indexes were asked again and
        // which were served from a cache.
        widthAsks.push_back(index);
        return widths[std::size_t(index)];
    }
    QWidget* viewForItem(MarqueeView&, int index) override
    {
        // The label text is the item's index, which indexes() later parses back.
        auto* item = new CustomMarqueeView;
        item->label()->setText(QString::number(index));
        return item;
    }

    std::vector<double> widths;
    std::vector<int> widthAsks;
};

// Returns the visible items' indexes from left to right, read from their label text; every visible
// view must be a CustomMarqueeView as Items makes them.
QList<int> indexes(const MarqueeView& marquee)
{
    QList<int> out;
    for (QWidget* view : marquee.visibleViewArr())
        out << static_cast<CustomMarqueeView*>(view)->label()->text().toInt();
    return out;
}

// Returns each visible item's horizontal position as the marquee itself reports it through itemX.
QList<double> lefts(const MarqueeView& marquee)
{
    QList<double> out;
    for (QWidget* view : marquee.visibleViewArr())
        out << marquee.itemX(view);
    return out;
}

class MarqueeViewTest : public ::testing::Test {
protected:
    // The host is shown before any marquee is made, so a marquee shown inside it is laid out
    // straight away.
    void SetUp() override
    {
        host.resize(500, 100);
        host.show();
    }
    // Removes any log sink a test installed, because those sinks capture local lists that die with
    // the test.
    void TearDown() override { platform::log::setSink({}); }

    // Shown inside a host, so its first layout pass runs now.
    MarqueeView* make(std::shared_ptr<Items> items, int width = 300, double space = 30)
    {
        // Parented to the host, so Qt deletes it together with the fixture.
        auto* marquee = new MarqueeView(&host);
        marquee->setSpace(space);
        marquee->setDataSourse(std::move(items));
        // A height of 40 is the item height checked in the reload test.
        marquee->setGeometry(0, 0, width, 40);
        marquee->show();
        return marquee;
    }
    // Display frames until the row holds more items than it did.
    int framesUntilAnItemIsAdded(MarqueeView& marquee)
    {
        const qsizetype before = marquee.visibleViewArr().size();
        // Gives up after 1000 frames and returns -1, so a row that never grows fails the
        // expectation instead of hanging the test.
        for (int frame = 1; frame <= 1000; ++frame) {
            clock.advance(MarqueeView::frameInterval);
            if (marquee.visibleViewArr().size() > before)
                return frame;
        }
        return -1;
    }

    ManualClock clock;
    QWidget host;
};

} // namespace

TEST_F(MarqueeViewTest, ReloadFillsPastTheRightEdgeByTheOffset)
{
    auto items = std::make_shared<Items>(std::vector<double>(6, 100));
    auto marquee = make(items);
    // Widths of 100 with a space of 30 give lefts of 0, 130, 260 and 390; the item at 390 already
    // starts past the 300 wide frame, so filling stops there.
    EXPECT_EQ(lefts(*marquee), (QList<double>{0, 130, 260, 390}));
    EXPECT_EQ(indexes(*marquee), (QList<int>{0, 1, 2, 3}));
    // After items 0 to 3 are placed, the current index points at the next one, 4.
    EXPECT_EQ(marquee->currentIndex(), 4);
    ASSERT_FALSE(marquee->visibleViewArr().isEmpty());
    // Each item frame has its own width and the marquee's full height of 40.
    EXPECT_EQ(marquee->visibleViewArr().front()->geometry(), QRect(0, 0, 100, 40));

    // The last item's right edge (490) must come within 400: after 90 frames of one point.
    EXPECT_EQ(framesUntilAnItemIsAdded(*marquee), 90);
    // Two places after the last one placed: the reload left the index on the next item and
    // the edge check moves on before it places.
    ASSERT_FALSE(indexes(*marquee).isEmpty());
    EXPECT_EQ(indexes(*marquee).back(), 5);
    // The new item starts one space past the previous right edge, which sat at 400 when the row
    // was extended.
    EXPECT_DOUBLE_EQ(lefts(*marquee).back(), 400 + 30);
}

TEST_F(MarqueeViewTest, TheIndexWrapsAndLeavingItemsAreDropped)
{
    QStringList lines;
    // Log lines are captured for the unregistered reuse message checked below.
    platform::log::setSink([&](const QString& line) { lines << line; });
    auto items = std::make_shared<Items>(std::vector<double>(3, 100));
    auto marquee = make(items);
    // With three items the index wraps, so item 0 is placed again as the fourth, at 390.
    EXPECT_EQ(indexes(*marquee), (QList<int>{0, 1, 2, 0}));
    framesUntilAnItemIsAdded(*marquee);
    ASSERT_FALSE(indexes(*marquee).isEmpty());
    EXPECT_EQ(indexes(*marquee).back(), 2);

    // The first item leaves the left edge after 100 frames from the start (+1 to pass 0).
    clock.advance(MarqueeView::frameInterval * 12);
    ASSERT_FALSE(indexes(*marquee).isEmpty());
    // framesUntilAnItemIsAdded used 90 frames, so 102 have now passed; item 0 has left and item 1
    // is first.
    EXPECT_EQ(indexes(*marquee).front(), 1);
    ASSERT_FALSE(lines.isEmpty());
    // The line names the item's class and says that no reuse identifier is registered for it.
    EXPECT_TRUE(lines.back().startsWith("RunHOuseViewSaveError:app::CustomMarqueeView")) << lines.back().toStdString();
    EXPECT_TRUE(lines.back().endsWith(" reuseIdentity NO Register"));
    // Unregistered items do not pile up out of sight.
    probes::flushEvents();
    // After deferred deletions run, the direct children are as many as the visible items, so
    // dropped unregistered items were deleted and not just hidden.
    EXPECT_EQ(marquee->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), marquee->visibleViewArr().size());
}

TEST_F(MarqueeViewTest, RegisteredItemsWaitInThePool)
{
    auto items = std::make_shared<Items>(std::vector<double>(3, 100));
    auto marquee = make(items);
    // Registers the item class under the identifier "item", so items that leave go into a pool
    // instead of being deleted.
    marquee->registerReuseIdentifier(QStringLiteral("app::CustomMarqueeView"), QStringLiteral("item"));
    ASSERT_FALSE(marquee->visibleViewArr().isEmpty());
    // A QPointer becomes null if the view is deleted, which lets the test tell pooling apart from
    // deletion.
    QPointer<QWidget> first = marquee->visibleViewArr().front();
    // 102 frames is more than the 101 the first item needs to pass the left edge.
    clock.advance(MarqueeView::frameInterval * 102);
    ASSERT_FALSE(marquee->visibleViewArr().contains(first.data()));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHidden());
    // The pool hands back the parked view once and is then empty.
    EXPECT_EQ(marquee->dequeueReusableView(QStringLiteral("item")), first.data());
    EXPECT_EQ(marquee->dequeueReusableView(QStringLiteral("item")), nullptr);
}

TEST_F(MarqueeViewTest, WidthsAreCachedUnlessZeroAndAnUnchangedFrameDoesNotReload)
{
    auto items = std::make_shared<Items>(std::vector<double>{0, 100, 100});
    auto marquee = make(items);
    // Index 0 is asked on each placement, having cached zero; the others once.
    EXPECT_EQ(items->widthAsks, (std::vector<int>{0, 1, 2, 0}));
    // Item 0 (width 0) sits at 0, item 1 at 30, item 2 at 160, item 0 again at 290, and item 1 at
    // 320 using its cached width; 320 is past 300, so filling stops.
    EXPECT_EQ(lefts(*marquee), (QList<double>{0, 30, 160, 290, 320}));

    items->widthAsks.clear();
    ASSERT_FALSE(marquee->visibleViewArr().isEmpty());
    QPointer<QWidget> first = marquee->visibleViewArr().front();
    // Laying out again with the same frame must not reload: the first view survives and no widths
    // are asked.
    marquee->layoutSubviews();
    EXPECT_TRUE(first) << "the same frame keeps the row";
    EXPECT_TRUE(items->widthAsks.empty());

    // A new width of 120 makes the next layout pass a reload, and the reload replaces the views.
    marquee->setGeometry(0, 0, 120, 40);
    probes::flushEvents();
    EXPECT_FALSE(first) << "a new frame reloads";
    EXPECT_FALSE(items->widthAsks.empty());
}

TEST_F(MarqueeViewTest, NoDataSourceOrNoItemsIsHarmless)
{
    QStringList lines;
    platform::log::setSink([&](const QString& line) { lines << line; });
    // This constructor takes a frame, and no datasource is ever set, so the first layout writes a
    // single log line.
    auto* marquee = new MarqueeView(QRect(0, 0, 300, 40), &host);
    marquee->show();
    EXPECT_EQ(lines, QStringList{"MarqueeViewError:Datasourse Nil"});
    // A clock tick without a datasource leaves the row empty and does not fail.
    clock.advance(1);
    EXPECT_TRUE(marquee->visibleViewArr().isEmpty());

    // No items, or items of no width without a gap, would otherwise never finish the row.
    auto none = make(std::make_shared<Items>(std::vector<double>{}));
    EXPECT_TRUE(none->visibleViewArr().isEmpty());
    // One item of zero width with zero space would advance nothing on each placement, yet the row
    // stops after a single view.
    auto* flat = make(std::make_shared<Items>(std::vector<double>{0}), 300, 0);
    EXPECT_EQ(flat->visibleViewArr().size(), 1);

    // A marquee that never had data still ends up not running once it is stopped.
    marquee->stopRunning();
    EXPECT_FALSE(marquee->isRunning());
}

TEST(QueneTest, FirstInFirstOutAndLongChainsGoQuietly)
{
    Quene<int> queue;
    // takeFirst on an empty queue returns a value that tests false.
    EXPECT_FALSE(queue.takeFirst());
    for (int i = 0; i < 3; ++i)
        queue.append(i);
    EXPECT_EQ(queue.takeFirst(), 0);
    // Appending after a take keeps the first-in-first-out order.
    queue.append(3);
    EXPECT_EQ(queue.takeFirst(), 1);
    EXPECT_EQ(queue.takeFirst(), 2);
    EXPECT_EQ(queue.takeFirst(), 3);
    EXPECT_TRUE(queue.isEmpty());

    // A chain deep enough to overflow the stack if links were released recursively.
    auto deep = std::make_unique<Quene<int>>();
    for (int i = 0; i < 300'000; ++i)
        deep->append(i);
    // The reset is the check itself: destroying 300000 links must finish without exhausting the
    // stack.
    deep.reset();
}

namespace {

// A QObject with one declared, notifying property, used to compare observing a declared property
// with observing a dynamic one.
class Observed : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
public:
    int count() const { return m_count; }
    void setCount(int count)
    {
        // Equal values emit nothing, so observers see only real changes.
        if (count == m_count)
            return;
        m_count = count;
        emit countChanged();
    }
signals:
    void countChanged();

private:
    int m_count = 0;
};

} // namespace

TEST(KeyValueBlockObserverTest, DeliversOldAndNewValuesUntilTheObserverGoes)
{
    Observed object;
    QList<QPair<QVariant, QVariant>> declared;
    QList<QPair<QVariant, QVariant>> dynamic;
    observeKeyPath(&object, QStringLiteral("count"), [&](QObject* o, const QVariant& before, const QVariant& after) {
        EXPECT_EQ(o, &object);
        declared.append({before, after});
    });
    // "tag" is not declared on Observed, so this watches a dynamic property.
    KeyValueBlockObserver* tagWatcher = observeKeyPath(
        &object, QStringLiteral("tag"),
        [&](QObject*, const QVariant& before, const QVariant& after) { dynamic.append({before, after}); });
    // Both observers are listed as attached to the object.
    EXPECT_EQ(associateObserverBlockArray(&object).size(), 2);

    object.setCount(3);
    object.setCount(5);
    object.setProperty("tag", 7);
    // "other" has no observer, so neither list changes.
    object.setProperty("other", 1);
    EXPECT_EQ(declared, (QList<QPair<QVariant, QVariant>>{{0, 3}, {3, 5}}));
    // The first time a dynamic property is set, its old value is an invalid QVariant.
    EXPECT_EQ(dynamic, (QList<QPair<QVariant, QVariant>>{{QVariant(), 7}}));

    // Deleting the returned observer detaches it, so later changes reach nobody.
    delete tagWatcher;
    object.setProperty("tag", 8);
    EXPECT_EQ(dynamic.size(), 1);
    // A null object gives no observer.
    EXPECT_EQ(observeKeyPath(nullptr, QStringLiteral("count"), {}), nullptr);
}

TEST(SmallViewsTest, InputViewUnderlineFollowsEditingAndItemViewsLayOut)
{
    QWidget window;
    window.resize(300, 200);
    auto* input = new InputView(&window);
    input->setGeometry(10, 10, 280, 44);
    auto* field = new ui::TextField(input);
    // The field and the underline are marked with the tag values that InputView defines for them.
    field->setProperty("tag", InputView::fieldTag);
    field->setGeometry(0, 0, 280, 40);
    auto* line = new QWidget(input);
    line->setProperty("tag", InputView::underlineTag);
    line->setGeometry(0, 43, 280, 1);
    // A second field outside the InputView, used to take focus away.
    auto* other = new ui::TextField(&window);
    other->setGeometry(10, 100, 100, 30);
    window.show();
    probes::flushEvents();

    EXPECT_EQ(field->font().pixelSize(), 16);
    field->becomeFirstResponder();
    // Starting to edit the field colours the underline with highlightRed and turns on the clear
    // button.
    EXPECT_TRUE(line->styleSheet().contains(highlightRed.name())) << line->styleSheet().toStdString();
    EXPECT_TRUE(field->isClearButtonEnabled());
    // When focus moves away, the underline turns grey (171) and the clear button goes off.
    other->becomeFirstResponder();
    EXPECT_TRUE(line->styleSheet().contains(QColor(171, 171, 171).name()));
    EXPECT_FALSE(field->isClearButtonEnabled());

    ImageTitleView titled;
    titled.label()->setText(QStringLiteral("标题"));
    titled.resize(200, 40);
    titled.show();
    // The 30 by 30 image is centred in a height of 40, so y is 5; the label starts 5 past the
    // image's right edge, at 35.
    EXPECT_EQ(titled.imageView()->geometry(), QRect(0, 5, 30, 30));
    EXPECT_EQ(titled.label()->x(), 35);
    EXPECT_EQ(titled.label()->font().pixelSize(), 20);
}

#include "MarqueeViewTest.moc"
