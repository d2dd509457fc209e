#include "platform/ui/WindowFit.h"

#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace ui {

namespace {

// Set in the restarted program, so that it never restarts again.
constexpr auto kFittedVariable = "OA_WINDOW_FITTED";

} // namespace

double WindowFit::scaleFor(const QSize& window, const QSize& available, int frameHeight)
{
    if (window.isEmpty() || available.isEmpty())
        return 1.0;
    const double byHeight = double(available.height()) / double(window.height() + frameHeight);
    const double byWidth = double(available.width()) / double(window.width());
    return std::clamp(std::min(byHeight, byWidth), 0.1, 1.0);
}

void WindowFit::fitPrimaryDisplay(const std::vector<std::string>& arguments)
{
    if (qEnvironmentVariableIsSet(kFittedVariable) || arguments.empty())
        return;
    const QScreen* display = QGuiApplication::primaryScreen();
    if (!display || QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const double scale = scaleFor(Screen::size(), display->availableGeometry().size());
    if (scale >= 1.0)
        return;
    // The display's own factor, if the user set one, is kept and reduced.
    bool ok = false;
    double current = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || current <= 0)
        current = 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(current * scale, 'f', 4));
    qputenv(kFittedVariable, "1");
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    // The restart failed: go on unscaled.
}

} // namespace ui
