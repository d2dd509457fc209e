/*
 * Gives section header and footer views a background layer and a content layer that both track the
 * view's size, with hooks for subclasses to make and place their subviews. A concrete view calls
 * construct() once. It watches the content layer for layout requests, then runs setup() and
 * layoutSubviews(). Resizes, layout requests and refreshes from the view maker lay the subviews
 * out again.
 */
#include "app/formmakers/BaseHeaderFooterView.h"

#include <QEvent>
#include <QPalette>

namespace app {

namespace {

// Sets the Window colour and fills the background only when the colour is not fully transparent,
// so a transparent colour leaves the widget unpainted.
void fill(QWidget* view, const QColor& color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    view->setAutoFillBackground(color.alpha() > 0);
    view->update();
}

} // namespace

BaseHeaderFooterView::BaseHeaderFooterView(QWidget* parent)
    : QWidget(parent)
    , m_backgroundView(new QWidget(this))
    , m_contentView(new QWidget(this))
{
    fill(m_backgroundView, Qt::transparent);
}

void BaseHeaderFooterView::construct()
{
    m_contentView->installEventFilter(this);
    setup();
    layoutSubviews();
}

void BaseHeaderFooterView::setBackColor(const std::optional<QColor>& color)
{
    m_backColor = color;
    if (m_backgroundView)
        fill(m_backgroundView, color.value_or(Qt::transparent));
}

void BaseHeaderFooterView::updateWithViewMaker(ViewMaker&)
{
    layoutSubviews();
}

bool BaseHeaderFooterView::eventFilter(QObject* watched, QEvent* event)
{
    // A child whose size hint changes posts a LayoutRequest to the content layer. Placing the
    // subviews again here keeps them in step without waiting for a resize.
    if (watched == m_contentView && event->type() == QEvent::LayoutRequest)
        layoutSubviews();
    return QWidget::eventFilter(watched, event);
}

void BaseHeaderFooterView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The background layer and the content layer are set to the whole view before the subclass
    // places anything inside the content layer.
    m_backgroundView->setGeometry(rect());
    m_contentView->setGeometry(rect());
    layoutSubviews();
}

} // namespace app
