// The yardstick of bench/startup.sh: a minimal Qt Widgets program showing one label, timed the
// same way as the client (main() to the turn after the window's first paint, then it quits).
// Built a second time with OA_PEER_GL_SURFACE, it also readies its window for a web page the way
// Qt documents it: OpenGL contexts shared from the application on, and a hidden OpenGL widget
// in the window, so that the window is GPU-composited from the start. The two differ by what
// that readiness costs on its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#ifdef OA_PEER_GL_SURFACE
#include <QOpenGLWidget>
#endif

#include <cstdio>

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& since) : m_since(since) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] {
                std::printf("first-screen-ms %lld\n", static_cast<long long>(m_since.elapsed()));
                std::fflush(stdout);
                QApplication::quit();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QElapsedTimer& m_since;
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer since;
    since.start();
#ifdef OA_PEER_GL_SURFACE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("你好"));
    label.resize(375, 812);
#ifdef OA_PEER_GL_SURFACE
    auto* surface = new QOpenGLWidget(&label);
    surface->setGeometry(0, 0, 1, 1);
    surface->hide();
#endif
    FirstPaint watch(since);
    label.installEventFilter(&watch);
    label.show();
    return application.exec();
}
