#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace ui {

class ScrollView;

// Pull-to-refresh header of a scroll view. Pulling the content down past `triggerDistance`
// and letting go starts a refresh, and so does beginRefreshing(); either runs the action
// once. While refreshing the header keeps its room above the content, and a further begin
// does nothing until endRefreshing(). The action should hold its owner weakly.
class RefreshControl : public QWidget {
    Q_OBJECT
public:
    static constexpr double triggerDistance = 60;

    explicit RefreshControl(std::function<void()> action, QWidget* parent = nullptr);
    ~RefreshControl() override;

    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return m_refreshing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ScrollView;
    ScrollView* scrollView() const;
    void setPullDistance(double distance);

    std::function<void()> m_action;
    bool m_refreshing = false;
    double m_pullDistance = 0;
    int m_spinStep = 0;
    QVariantAnimation* m_spin = nullptr;
};

} // namespace ui
