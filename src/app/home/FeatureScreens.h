#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace ui {
class ViewController;
}

namespace app {

// How a menu opens a feature's first screen: the storyboard identifier (which is also the
// screen's class name), the feature's name, whether the tab bar hides while it is shown, and
// the fields set on the new screen before the push (as properties: "pageflagc"), and a typed
// step that hands the new screen its values through its own setter (it is given the screen the
// storyboard made, and checks its class itself).
struct FeatureScreen {
    QString identifier;
    QString name;
    bool hidesTabBar = true;
    std::vector<std::pair<const char*, QVariant>> settings;
    std::function<void(ui::ViewController&)> configure;
};

// The first screen of a feature by its identifier, with the feature's name and tab-bar rule
// (no settings). An identifier outside the menus' list gives its own name, tab bar hidden.
FeatureScreen featureScreen(const QString& identifier);
// The notice list for `flag` 1 (headquarters) or 2 (company), titled `titles`.
FeatureScreen noticeListScreen(int flag, const QString& titles);

// Creates the feature's screen from the main storyboard at the moment of the tap, applies the
// settings and pushes it, animated, onto `from`'s navigation stack; returns it.
// - No screen registered under the identifier yet: a placeholder screen titled with the
//   feature's name opens instead.
// - A registered screen of another class (by class name), or `from` without a navigation
//   stack: nothing opens (null).
ui::ViewController* openFeature(ui::ViewController* from, const FeatureScreen& feature);

// Whether a screen is of the named class or derives from it (by Qt class name, namespace left
// out).
bool isScreenOfClass(const ui::ViewController* screen, const QString& className);

// The stand-in for a feature whose screens are not in the program yet; opened through the
// storyboard under "FeaturePlaceholderViewController".
inline const QString kFeaturePlaceholderIdentifier = QStringLiteral("FeaturePlaceholderViewController");

} // namespace app
