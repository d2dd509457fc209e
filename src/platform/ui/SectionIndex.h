#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ui {

// The column of section titles along a table's right edge. A press or a drag over a title
// reports its index (once per title entered).
class SectionIndex : public QWidget {
    Q_OBJECT
public:
    static constexpr int preferredWidth = 16;

    explicit SectionIndex(QWidget* parent = nullptr);

    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList& titles);
    void setColor(const QColor& color);
    void setBackgroundColor(const QColor& color);

    // Where title `index` is drawn, in this widget's coordinates.
    QRectF rectForTitle(int index) const;
    int indexAt(double y) const;

    std::function<void(int index)> onIndexSelected;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double titleHeight() const;
    void pick(double y);

    QStringList m_titles;
    QColor m_color = QColor(0x00, 0x7A, 0xFF);
    QColor m_backgroundColor = Qt::transparent;
    int m_lastPicked = -1;
};

} // namespace ui
