#include "platform/web/Preparation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>

#include <unistd.h>

namespace web {

namespace {

// The way of drawing pages, told to the engine's module (and kept by programs this one starts:
// they draw their pages the same way).
constexpr char kDrawing[] = "OA_WEB_DRAWING";
constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";

// Run as the application is made, once it has connected to the display. Qt reads the variable
// when something first asks whether there is OpenGL, not when it connects: ask now, while it says
// none, and then forget it, so that programs this one starts (a browser for a link) keep theirs.
void settleGlIntegration()
{
    QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kGlIntegration);
}

} // namespace

void prepareBeforeApplication()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariable(kDrawing) == QLatin1String("opengl")) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return;
    }
    qputenv(kDrawing, "software");
    if (qEnvironmentVariableIsEmpty(kGlIntegration)) {
        qputenv(kGlIntegration, "none");
        qAddPreRoutine(settleGlIntegration);
    }
}

void prepareWindow(QWidget* window)
{
    if (!window || !QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        return;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    auto* keeper = new QOpenGLWidget(window);
    keeper->setObjectName(QStringLiteral("webSurfaceKeeper"));
    keeper->setAttribute(Qt::WA_TransparentForMouseEvents);
    keeper->setFocusPolicy(Qt::NoFocus);
    keeper->setGeometry(0, 0, 1, 1);
    keeper->hide();
}

bool enginePrepared()
{
    return qEnvironmentVariable(kDrawing) == QLatin1String("software")
        || QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace web
