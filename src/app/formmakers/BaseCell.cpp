#include "app/formmakers/BaseCell.h"

#include <QEvent>

namespace app {

BaseCell::BaseCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, {}, parent)
{
}

void BaseCell::construct()
{
    // A control whose size hint changes (a new title) asks its parent for a layout pass.
    contentView()->installEventFilter(this);
    setup();
    layoutSubviews();
}

void BaseCell::setup()
{
    contentView()->setAutoFillBackground(false);
}

void BaseCell::updateWithRowMaker(RowMaker&)
{
    layoutSubviews();
}

bool BaseCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == contentView() && event->type() == QEvent::LayoutRequest)
        layoutSubviews();
    return ui::TableViewCell::eventFilter(watched, event);
}

void BaseCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutSubviews();
}

} // namespace app
