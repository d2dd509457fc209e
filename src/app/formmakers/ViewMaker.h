#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <limits>

namespace ui {
class TableView;
}

namespace app {

// The height of a header or footer that must not show.
inline constexpr double leastNormalMagnitude = std::numeric_limits<double>::min();

// The untyped root of section header and footer makers: a height and one view, made on first
// demand and kept.
class ViewMaker {
public:
    using ViewFactory = std::function<QWidget*()>;
    using HeightClosure = std::function<double(ui::TableView&, int section)>;

    explicit ViewMaker(ViewFactory viewType);
    ViewMaker(const ViewMaker&) = delete;
    ViewMaker& operator=(const ViewMaker&) = delete;
    virtual ~ViewMaker();

    double viewHeight() const { return m_viewHeight; }
    void setViewHeight(double height) { m_viewHeight = height; }

    // Runs once, right after the view is made, before viewSetup.
    virtual void viewInitialized(QWidget& view) { (void)view; }
    virtual void initialized() {}
    // Refreshes the view; the engine runs it every time the table asks for the view.
    virtual void update();

    QWidget* viewInstance();
    bool hasView() const { return m_viewInstance != nullptr; }

    ViewMaker& viewSetup(std::function<void(QWidget&)> setup);
    ViewMaker& dynamicViewHeight(HeightClosure height);
    const HeightClosure& dynamicViewHeightClosure() const { return m_dynamicViewHeight; }

protected:
    std::weak_ptr<const char> lifeToken() const { return m_life; }

private:
    double m_viewHeight = leastNormalMagnitude;
    QPointer<QWidget> m_viewInstance;
    ViewFactory m_viewType;
    std::function<void(QWidget&)> m_viewSetup;
    HeightClosure m_dynamicViewHeight;
    std::shared_ptr<const char> m_life = std::make_shared<const char>('\0');
};

// A view maker over a view class T.
template <class T>
class BaseHeaderFooterMaker : public ViewMaker {
public:
    BaseHeaderFooterMaker()
        : ViewMaker([] { return new T; })
    {
    }

    T* view() { return static_cast<T*>(viewInstance()); }
    virtual void viewInitialized(T& view) { (void)view; }
    void viewInitialized(QWidget& view) override { viewInitialized(static_cast<T&>(view)); }
    BaseHeaderFooterMaker& viewUpdate(const std::function<void(T&)>& closure)
    {
        if (closure)
            closure(*view());
        return *this;
    }
};

} // namespace app
