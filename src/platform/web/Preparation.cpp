#include "platform/web/Preparation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLWidget>

#include <unistd.h>

namespace web {

void prepareBeforeApplication()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void prepareWindow(QWidget* window)
{
    const QString platform = QGuiApplication::platformName();
    if (!window || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    auto* keeper = new QOpenGLWidget(window);
    keeper->setObjectName(QStringLiteral("webSurfaceKeeper"));
    keeper->setAttribute(Qt::WA_TransparentForMouseEvents);
    keeper->setFocusPolicy(Qt::NoFocus);
    keeper->setGeometry(0, 0, 1, 1);
    keeper->hide();
}

} // namespace web
