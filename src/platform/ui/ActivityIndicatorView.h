#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QWidget>

namespace ui {

// An inline spinner: small grey, small white or large.
class ActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    enum class Style { Gray, White, Large };

    explicit ActivityIndicatorView(Style style = Style::Gray, QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    // When on (the default) the spinner hides while stopped.
    void setHidesWhenStopped(bool hides);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setStyle(Style style);
    Style style() const { return m_style; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    Style m_style = Style::Gray;
    QColor m_color;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    int m_step = 0;
    QBasicTimer m_timer;
};

} // namespace ui
