/*
 * Answers the app's geometry and font questions from the platform screen and theme. The screen
 * size is read once into a function-local static, so every width, height and nav-bar query returns
 * the same numbers from then on.
 */
#include "app/core/GlobalConstants.h"

#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Theme.h"

namespace app {

namespace {

// Later changes to the platform screen size are never seen here, since the static keeps the first
// value.
const QSize& screenSize()
{
    static const QSize size = ui::Screen::size();   // read once, at first use
    return size;
}

} // namespace

double screenWidth() { return screenSize().width(); }
double screenHeight() { return screenSize().height(); }
bool isIPhoneX() { return screenHeight() == 812; }
double navBarHeightFor(double height) { return height == 812 ? 88 : 64; }
double navBarHeight() { return navBarHeightFor(screenHeight()); }

QFont systemFont17() { return ui::Theme::systemFont(17); }
QFont systemFont16() { return ui::Theme::systemFont(16); }
QFont systemFont13() { return ui::Theme::systemFont(13); }

ui::Storyboard& mainStoryboard()
{
    return ui::Storyboard::main();
}

} // namespace app
