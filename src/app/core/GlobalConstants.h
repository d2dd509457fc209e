#pragma once

#include "app/core/Colors.h"

#include <QColor>
#include <QFont>

#include <array>
#include <cstdint>

namespace ui {
class Storyboard;
}

namespace app {

// Process-wide geometry, colours and fonts, computed on first read and fixed afterwards (the
// simulated screen does not rotate).
double screenWidth();
double screenHeight();
bool isIPhoneX();          // exactly 812 points high
double navBarHeight();     // 88 on an 812-point screen, else 64
double navBarHeightFor(double screenHeight);

inline const QColor themeColor = colors::theme;
inline const QColor backgroundGray = colors::background;
inline const QColor highlightRed = colors::highlight;
inline constexpr double titleFontSize = 16.0;
inline constexpr double detailFontSize = 15.0;
QFont systemFont17();
QFont systemFont16();
QFont systemFont13();

// The storyboard that names the app's screens ("TabbarViewController", "LoginViewController").
ui::Storyboard& mainStoryboard();

// The padlock's open-command template: 01 6E 04 followed by thirteen zero bytes.
inline constexpr std::array<std::uint8_t, 16> lockCommandFrame{0x01, 0x6E, 0x04};

} // namespace app
