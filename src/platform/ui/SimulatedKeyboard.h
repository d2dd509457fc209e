#pragma once

#include <QWidget>

namespace ui {

// The picture of a phone's keyboard that the simulated soft keyboard draws in its place at the
// bottom of the window: grey, with rows of key caps. It types nothing (the desktop's keys do);
// a tap on it reaches nothing below and leaves editing where it is.
class SimulatedKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit SimulatedKeyboard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ui
