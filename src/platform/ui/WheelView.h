#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace ui {

// One spinning column of titles; the selected row sits in the middle band. Drag or scroll to
// move it, or tap a row.
class WheelView : public QWidget {
    Q_OBJECT
public:
    explicit WheelView(QWidget* parent = nullptr);

    QStringList titles() const { return m_titles; }
    // Keeps the selected row when it still exists, else the nearest one.
    void setTitles(const QStringList& titles);
    int selectedRow() const { return m_selected; }
    // Programmatic selection: onSelect is not called.
    void selectRow(int row);
    QString selectedTitle() const { return m_titles.value(m_selected); }

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    void setSelectedTextColor(const QColor& color);
    void setSelectedFont(const QFont& font);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // After the user settles the wheel on a row.
    std::function<void(int row)> onSelect;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    void userSelect(int row);

    QStringList m_titles;
    int m_selected = 0;
    double m_rowHeight = 44;
    QColor m_selectedColor = QColor(0, 122, 255);
    QFont m_selectedFont;
    int m_tag = 0;
    double m_dragStartY = 0;
    int m_dragStartRow = 0;
    bool m_dragged = false;
};

} // namespace ui
