#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace ui {

// An on/off switch. A user's tap flips it and reports through valueChanged; setting it from
// code does not report. Not subject to the buttons' repeat-tap guard.
class Switch : public QWidget {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setOnTintColor(const QColor& color);
    QColor onTintColor() const { return m_onTint; }
    void setTintColor(const QColor& color);      // the outline while off
    QColor tintColor() const { return m_tint; }
    void setThumbTintColor(const QColor& color);

    std::function<void(Switch*)> valueChanged;

    QSize sizeHint() const override { return QSize(51, 31); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_on = false;
    bool m_pressed = false;
    QColor m_onTint = QColor(52, 199, 89);
    QColor m_tint = QColor(229, 229, 234);
    QColor m_thumb = Qt::white;
};

} // namespace ui
