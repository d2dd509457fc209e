#include "platform/plugins/web/EnginePageView.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQuickWindow>

namespace web {

namespace {

QLoggingCategory::CategoryFilter s_earlierFilter = nullptr;

// The engine reports its set-up at its start under "qt.webenginecontext", at the info level,
// which is on unless a rule turns it off; that report reads the format of the OpenGL context the
// application shares, and crashes when there is none, as when pages are drawn in software. It is
// kept off whatever rules say (it is a dozen lines of set-up on the standard error besides).
void quietEngineSetUp(QLoggingCategory* category)
{
    if (s_earlierFilter)
        s_earlierFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

class QtWebEngine final : public WebEngine {
public:
    QtWebEngine()
    {
        s_earlierFilter = QLoggingCategory::installFilter(quietEngineSetUp);
        // Drawing through OpenGL needs the contexts shared from the application on; without
        // them, pages are drawn in software: Qt Quick's software renderer paints the engine's
        // frames with the widget, and the engine, seeing it, composites in software. Asked for
        // before the first page makes anything of Qt Quick.
        if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }

    std::unique_ptr<PageView> createPageView(QWidget* parent) override
    {
        return std::make_unique<EnginePageView>(parent);
    }
};

} // namespace

} // namespace web

extern "C" __attribute__((visibility("default"))) web::WebEngine* oaWebEngine()
{
    static web::QtWebEngine engine;
    return &engine;
}
