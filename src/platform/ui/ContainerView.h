#pragma once

#include <QWidget>

#include <functional>

namespace ui {

// A plain view that tells its owner when it was resized, so that a container can lay out the
// views of the screens it holds.
class ContainerView : public QWidget {
public:
    explicit ContainerView(QWidget* parent = nullptr) : QWidget(parent) {}
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

} // namespace ui
