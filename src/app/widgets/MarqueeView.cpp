/*
 * Scrolls a row of data-source item views sideways on a repeating main-queue timer. reload() fills
 * the row from x 0 to width plus offset, and run() shifts every visible item by perTranslate each
 * frame. checkEdges() then retires the leftmost item once it is wholly past the left edge, and
 * appends one when the last item's right edge comes within the offset. Item x positions are kept
 * as doubles in m_positions so that fractional steps add up.
 */
#include "app/widgets/MarqueeView.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

namespace app {

namespace {

const QString kNoDataSource = QStringLiteral("MarqueeViewError:Datasourse Nil");

double rightEdge(QWidget* view, double x)
{
    return x + view->width();
}

} // namespace

MarqueeView::MarqueeView(QWidget* parent) : QWidget(parent)
{
    setup();
}

MarqueeView::MarqueeView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
    setup();
}

MarqueeView::~MarqueeView()
{
    // The repeating callback captures this, so the timer is invalidated before the widget goes.
    stopRunning();
}

void MarqueeView::setup()
{
    // Child widgets are clipped to the view by Qt; nothing else to switch on.
    startRunning();
}

bool MarqueeView::isRunning() const
{
    return m_timer && m_timer->isValid();
}

void MarqueeView::startRunning()
{
    if (isRunning())
        return;
    m_timer = platform::MainQueue::main().scheduleRepeating(frameInterval, [this] { run(); }, this);
}

void MarqueeView::stopRunning()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

void MarqueeView::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

void MarqueeView::moveEvent(QMoveEvent*)
{
    layoutSubviews();
}

void MarqueeView::layoutSubviews()
{
    // geometry() includes position, so a move reloads as well as a resize, while an unchanged
    // frame does nothing.
    if (m_oldFrame && *m_oldFrame == geometry())
        return;
    m_oldFrame = geometry();
    reload();
}

void MarqueeView::registerReuseIdentifier(const QString& className, const QString& reuseIdentifier)
{
    m_idCache[className] = reuseIdentifier;
}

QWidget* MarqueeView::dequeueReusableView(const QString& reuseIdentifier)
{
    auto it = m_reuseViewCache.find(reuseIdentifier);
    // Entries whose widget was destroyed after pooling are dropped until a live one turns up or
    // the queue runs empty.
    while (it != m_reuseViewCache.end() && !it->second.isEmpty()) {
        if (std::optional<QPointer<QWidget>> view = it->second.takeFirst(); view && *view)
            return *view;
    }
    return nullptr;
}

void MarqueeView::reload()
{
    // The items of the last layout go with their pool: a new frame starts a new row.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        delete child;
    m_visibleViewArr.clear();
    m_positions.clear();
    m_reuseViewCache.clear();
    m_widthCache.clear();
    if (!m_dataSourse) {
        platform::log::warning(kNoDataSource);
        return;
    }
    // Example: with width 300, offset 100, items 50 wide and space 30, items are placed at x 0,
    // 80, 160, 240 and 320, and then x 400 ends the loop.
    const double limit = width() + m_offset;
    double x = 0;
    while (limit > 0 && x < limit) {
        m_itemCount = m_dataSourse->numberOfItems(*this);
        if (m_itemCount <= 0)
            return;
        const double w = placeItem(x);
        m_currentIndex = m_currentIndex + 1 >= m_itemCount ? 0 : m_currentIndex + 1;
        // Items of no width with no gap would never fill the row.
        if (w + m_space <= 0)
            return;
        x += w + m_space;
    }
}

double MarqueeView::placeItem(double x)
{
    if (!m_dataSourse) {
        platform::log::warning(kNoDataSource);
        return 0;
    }
    double w = 0;
    // A cached width of zero counts as unknown, so the data source is asked again.
    if (auto it = m_widthCache.find(m_currentIndex); it != m_widthCache.end())
        w = it->second;
    if (w == 0) {
        w = m_dataSourse->widthOfItem(*this, m_currentIndex);
        m_widthCache[m_currentIndex] = w;
    }
    QWidget* view = m_dataSourse->viewForItem(*this, m_currentIndex);
    if (!view)
        return w;
    view->setParent(this);
    view->setGeometry(qRound(x), 0, qRound(w), height());
    // The exact double is kept here; the widget's own x is only its rounding.
    m_positions.insert(view, x);
    view->show();
    m_visibleViewArr.append(view);
    return w;
}

void MarqueeView::setX(QWidget* view, double x, QHash<QWidget*, double>& positions)
{
    positions.insert(view, x);
    view->move(qRound(x), view->y());
}

void MarqueeView::run()
{
    // With the default perTranslate of -1 and 60 frames a second, items move 60 points a second
    // towards the left.
    for (QWidget* view : std::as_const(m_visibleViewArr))
        setX(view, m_positions.value(view) + m_perTranslate, m_positions);
    checkEdges();
}

void MarqueeView::checkEdges()
{
    if (m_visibleViewArr.isEmpty())
        return;
    QWidget* first = m_visibleViewArr.first();
    if (rightEdge(first, m_positions.value(first)) < 0) {
        m_visibleViewArr.removeFirst();
        recycle(first);
    }
    if (m_visibleViewArr.isEmpty())
        return;
    QWidget* last = m_visibleViewArr.last();
    const double lastRight = rightEdge(last, m_positions.value(last));
    // Example: with width 300 and offset 100, an item is added once the last one's right edge is
    // at 400 or less, placed m_space to its right.
    if (lastRight <= width() + m_offset) {
        m_currentIndex = m_currentIndex >= m_itemCount - 1 ? 0 : m_currentIndex + 1;
        placeItem(lastRight + m_space);
    }
}

void MarqueeView::recycle(QWidget* view)
{
    m_positions.remove(view);
    const QString className = QString::fromLatin1(view->metaObject()->className());
    auto id = m_idCache.find(className);
    if (id == m_idCache.end()) {
        platform::log::warning(QStringLiteral("RunHOuseViewSaveError:") + className
                               + QStringLiteral(" reuseIdentity NO Register"));
        // Nothing can take it back out, so it goes rather than pile up out of sight.
        view->deleteLater();
        return;
    }
    view->hide();
    m_reuseViewCache[id->second].append(QPointer<QWidget>(view));
}

} // namespace app
