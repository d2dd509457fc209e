/*
 * Builds the default title colours and title font that a PagingLayout starts from; each colour is
 * built on the first call only.
 */
#include "app/widgets/paging/PagingLayout.h"

#include "platform/ui/Theme.h"

namespace app {

QColor pagingNormalTitleColor()
{
    static const QColor color = colors::black;
    return color;
}

QColor pagingSelectedTitleColor()
{
    static const QColor color = colors::pureRed;
    return color;
}

QFont PagingLayout::defaultTitleFont()
{
    return ui::Theme::systemFont(16);
}

} // namespace app
