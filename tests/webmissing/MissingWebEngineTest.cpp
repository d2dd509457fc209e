// The web engine is a module of its own. This binary never loads it: what it checks would not
// hold in a process where the engine is already loaded.
#include "platform/foundation/Plugin.h"
#include "platform/ui/Label.h"
#include "platform/web/Preparation.h"
#include "platform/web/WebView.h"
#include "support/WaitProbes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// As the program does, before the test main makes the QApplication.
const bool s_prepared = (web::prepareBeforeApplication(), true);

const QString kUnavailable = QStringLiteral("网页组件不可用，请重新安装应用");

bool mapped(const QByteArray& library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

QStringList visibleTexts(const QWidget& view)
{
    QStringList texts;
    for (const ui::Label* label : view.findChildren<ui::Label*>())
        if (label->isVisible())
            texts << label->text();
    return texts;
}

TEST(UnavailableWebEngine, ViewMadeAndShownLoadsNoEngine)
{
    ASSERT_TRUE(s_prepared);
    web::WebView view;
    view.resize(320, 480);
    view.show();
    QTest::qWait(20);
    EXPECT_FALSE(mapped("oa-web.so"));
    EXPECT_FALSE(mapped("libQt6WebEngineCore"));
    EXPECT_FALSE(view.canGoBack());
    EXPECT_EQ(view.title(), QString());
    EXPECT_EQ(view.url(), QUrl());
}

// Either way the engine cannot start: its module is missing, or the process was not prepared
// for it (neither pages drawn in software nor the shared OpenGL contexts drawing through OpenGL
// needs: the engine would crash).
struct UnavailableCase {
    const char* name;
    bool moduleMissing;
    bool prepared;
};

class UnavailableWebEngineTest : public ::testing::TestWithParam<UnavailableCase> {};

TEST_P(UnavailableWebEngineTest, LoadShowsAndReportsTheComponentUnavailable)
{
    const UnavailableCase& c = GetParam();
    const QStringList folders = platform::Plugin::folders();
    QTemporaryDir empty;
    if (c.moduleMissing)
        platform::Plugin::setFolders({empty.path()});
    const QByteArray drawing = qgetenv("OA_WEB_DRAWING");
    const bool shared = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
    if (!c.prepared) {
        qunsetenv("OA_WEB_DRAWING");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    }

    {
        web::WebView view;
        view.resize(320, 480);
        view.show();
        QStringList failures;
        int started = 0;
        int finished = 0;
        view.onStarted = [&] { ++started; };
        view.onFinished = [&] { ++finished; };
        view.onFailed = [&](QString error) { failures << error; };

        // A missing module is known once it has been looked for, off the main thread.
        view.load(QUrl(QStringLiteral("http://127.0.0.1:1/")), 0.05);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, probes::kWaitCeilingMs));
        EXPECT_EQ(failures, QStringList{kUnavailable});
        EXPECT_FALSE(view.isLoading());
        EXPECT_EQ(visibleTexts(view), QStringList{kUnavailable});

        // No time-out is left behind, the rest of the view answers as an empty page, and a
        // second try says the same again with one notice on screen.
        QTest::qWait(150);
        EXPECT_EQ(failures.size(), 1);
        view.goBack();
        EXPECT_FALSE(view.canGoBack());
        EXPECT_EQ(view.title(), QString());
        view.load(QUrl(QStringLiteral("http://127.0.0.1:1/")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return failures.size() >= 2; }, probes::kWaitCeilingMs));
        EXPECT_EQ(failures.size(), 2);
        EXPECT_EQ(visibleTexts(view), QStringList{kUnavailable});
        EXPECT_EQ(started, 0);
        EXPECT_EQ(finished, 0);
    }
    EXPECT_FALSE(mapped("libQt6WebEngineCore"));
    qputenv("OA_WEB_DRAWING", drawing);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, shared);
    platform::Plugin::setFolders(folders);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnavailableWebEngineTest,
    ::testing::Values(UnavailableCase{"ModuleMissing", true, true},
                      UnavailableCase{"ApplicationNotPrepared", false, false}),
    [](const ::testing::TestParamInfo<UnavailableCase>& info) { return std::string(info.param.name); });

} // namespace
