/*
 * Maps the touch's window point into another widget's coordinates; null returns it unchanged.
 */
#include "platform/ui/Touch.h"

namespace ui {

QPoint Touch::locationIn(const QWidget* other) const
{
    if (!other)
        return windowLocation;
    const QWidget* top = other->window();
    return other->mapFrom(top, windowLocation);
}

} // namespace ui
