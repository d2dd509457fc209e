#pragma once

#include "app/widgets/Quene.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

namespace platform {
class Timer;
}

namespace app {

class MarqueeView;

// Supplies a marquee's items.
class MarqueeViewDatasourse {
public:
    virtual ~MarqueeViewDatasourse() = default;
    virtual int numberOfItems(MarqueeView& marquee) = 0;
    virtual double widthOfItem(MarqueeView& marquee, int index) = 0;
    // A new view for the item (or one taken from the marquee's pool); the marquee owns it.
    virtual QWidget* viewForItem(MarqueeView& marquee, int index) = 0;
};

// A row of item views scrolling from right to left without end, once per display frame (the
// main queue's clock). Items leaving the left edge go into a reuse pool when their class has
// been registered. The marquee fills itself at its first layout with a data source, and again
// whenever its frame changes.
class MarqueeView : public QWidget {
    Q_OBJECT
public:
    static constexpr double frameInterval = 1.0 / 60;

    explicit MarqueeView(QWidget* parent = nullptr);
    MarqueeView(const QRect& frame, QWidget* parent = nullptr);
    ~MarqueeView() override;

    double perTranslate() const { return m_perTranslate; }
    void setPerTranslate(double distance) { m_perTranslate = distance; }
    std::shared_ptr<MarqueeViewDatasourse> dataSourse() const { return m_dataSourse; }
    void setDataSourse(std::shared_ptr<MarqueeViewDatasourse> source) { m_dataSourse = std::move(source); }
    double space() const { return m_space; }
    void setSpace(double space) { m_space = space; }
    double offset() const { return m_offset; }
    void setOffset(double offset) { m_offset = offset; }
    int currentIndex() const { return m_currentIndex; }
    int itemCount() const { return m_itemCount; }
    const QList<QWidget*>& visibleViewArr() const { return m_visibleViewArr; }
    // An item view's left edge, in points (whole-pixel frames drift otherwise).
    double itemX(QWidget* view) const { return m_positions.value(view); }

    // Views of a class (its meta-object class name) leaving the left edge wait in the pool
    // under this identifier.
    void registerReuseIdentifier(const QString& className, const QString& reuseIdentifier);
    // A pooled view, or null.
    QWidget* dequeueReusableView(const QString& reuseIdentifier);

    // The per-frame motion, scheduled at setup. Stop it when the marquee leaves the screen.
    bool isRunning() const;
    void startRunning();
    void stopRunning();

    // Compares the frame with the last layout's and reloads when it changed.
    void layoutSubviews();
    void reload();
    // One display frame: every item moves by perTranslate, then the edges are checked.
    void run();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void setup();
    void checkEdges();
    double placeItem(double x);
    void recycle(QWidget* view);
    static void setX(QWidget* view, double x, QHash<QWidget*, double>& positions);

    double m_perTranslate = -1;
    std::shared_ptr<MarqueeViewDatasourse> m_dataSourse;
    double m_space = 30;
    double m_offset = 100;
    int m_currentIndex = 0;
    std::optional<QRect> m_oldFrame;
    QList<QWidget*> m_visibleViewArr;
    std::map<QString, Quene<QPointer<QWidget>>> m_reuseViewCache;
    std::map<QString, QString> m_idCache;
    std::shared_ptr<platform::Timer> m_timer;
    int m_itemCount = 0;
    std::map<int, double> m_widthCache;
    QHash<QWidget*, double> m_positions;
};

} // namespace app
