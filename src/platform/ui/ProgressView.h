/*
 * Declares the bar's state. Progress starts at 0, with a light grey track and a blue tint, and the
 * 150 by 2 size hint sets its default thickness. The colour setters always repaint; the progress
 * setter repaints only when the value changes.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A thin horizontal bar showing progress from 0 to 1.
class ProgressView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressView(QWidget* parent = nullptr);

    float progress() const { return m_progress; }
    void setProgress(float progress);            // clamped to 0...1
    void setTrackTintColor(const QColor& color);
    QColor trackTintColor() const { return m_track; }
    void setProgressTintColor(const QColor& color);
    QColor progressTintColor() const { return m_tint; }

    QSize sizeHint() const override { return QSize(150, 2); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_progress = 0;
    QColor m_track = QColor(229, 229, 234);
    QColor m_tint = QColor(0, 122, 255);
};

} // namespace ui
