#include "app/widgets/paging/PagingLayout.h"

#include "platform/ui/Theme.h"

namespace app {

QColor pagingNormalTitleColor()
{
    static const QColor color(0, 0, 0);
    return color;
}

QColor pagingSelectedTitleColor()
{
    static const QColor color(255, 0, 0);
    return color;
}

QFont PagingLayout::defaultTitleFont()
{
    return ui::Theme::systemFont(16);
}

} // namespace app
