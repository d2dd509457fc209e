#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include <QPointer>
#include <QWidget>

namespace app {

// A plain section title bar (white ground, 16-point icon, title, a small right-hand label).
// Made with a frame it places its subviews; made without one (as from an archive) it creates
// them but places none.
class TableHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit TableHeaderView(const QRect& frame, QWidget* parent = nullptr);
    explicit TableHeaderView(QWidget* parent = nullptr);

    QWidget* view() const { return m_view; }
    ui::Label* label() const { return m_label; }
    ui::Label* labelR() const { return m_labelR; }
    ui::ImageView* image() const { return m_image; }

private:
    void makeSubviews(QWidget* parent);

    QPointer<QWidget> m_view;
    QPointer<ui::Label> m_label;
    QPointer<ui::Label> m_labelR;
    QPointer<ui::ImageView> m_image;
};

} // namespace app
