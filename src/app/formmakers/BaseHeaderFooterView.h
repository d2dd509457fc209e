#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace app {

class ViewMaker;

// A header or footer view that refreshes itself from its view maker.
class BindableHeaderFooter {
public:
    virtual ~BindableHeaderFooter() = default;
    virtual void updateWithViewMaker(ViewMaker& viewMaker) = 0;
};

// Root of the section header and footer views of a form: a background view behind a content
// view, both filling the view. Subclasses add their subviews in setup() and place them in
// layoutSubviews().
class BaseHeaderFooterView : public QWidget, public BindableHeaderFooter {
    Q_OBJECT
public:
    explicit BaseHeaderFooterView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    QWidget* backgroundView() const { return m_backgroundView; }
    const std::optional<QColor>& backColor() const { return m_backColor; }
    // Colours the background view at once.
    void setBackColor(const std::optional<QColor>& color);

    void updateWithViewMaker(ViewMaker& viewMaker) override;

protected:
    void construct();
    virtual void setup() {}
    virtual void layoutSubviews() {}
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_backgroundView = nullptr;
    QWidget* m_contentView = nullptr;
    std::optional<QColor> m_backColor;
};

} // namespace app
