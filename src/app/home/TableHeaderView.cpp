/*
 * Builds a title bar from a white background view, an icon, a title label and a right-hand label,
 * all direct children of the header itself. The frame constructor places them at fixed offsets;
 * the parameterless one creates them and hides them.
 */
#include "app/home/TableHeaderView.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace app {

TableHeaderView::TableHeaderView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    makeSubviews(this);
    m_view->setGeometry(0, 0, frame.width(), frame.height());
    m_image->setGeometry(10, 12, 16, 16);
    m_label->setGeometry(31, 0, 200, frame.height());
    // The right label is placed 30 points from the screen's right edge, not the frame's, and is 15
    // wide.
    m_labelR->setGeometry(int(screenWidth() - 30), 0, 15, frame.height());
}

TableHeaderView::TableHeaderView(QWidget* parent)
    : QWidget(parent)
{
    // Created but not shown anywhere: owned by this view, hidden.
    makeSubviews(this);
    // At this point the direct children are exactly the four made by makeSubviews.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->hide();
}

void TableHeaderView::makeSubviews(QWidget* parent)
{
    m_view = new QWidget(parent);
    m_view->setAutoFillBackground(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Window, colors::white);
    m_view->setPalette(palette);
    m_image = new ui::ImageView(parent);
    m_label = new ui::Label(parent);
    m_labelR = new ui::Label(parent);
}

} // namespace app
