#pragma once

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A screen that writes its lifecycle steps into a shared log as "name:step".
class LoggingScreen : public ui::ViewController {
public:
    LoggingScreen(const QString& name, QStringList* log) : m_name(name), m_log(log) { setTitle(name); }

    QString name() const { return m_name; }
    int layouts = 0;

protected:
    void viewDidLoad() override { note("load"); }
    void viewWillAppear() override { note("willAppear"); }
    void viewDidAppear() override { note("didAppear"); }
    void viewWillDisappear() override { note("willDisappear"); }
    void viewDidDisappear() override { note("didDisappear"); }
    void viewDidLayoutSubviews() override { ++layouts; }

private:
    void note(const char* step) { m_log->append(m_name + QLatin1Char(':') + QLatin1String(step)); }
    QString m_name;
    QStringList* m_log;
};

// A shown key window; whatever it held is gone after each test.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
    }
    LoggingScreen* screen(const QString& name) { return new LoggingScreen(name, &log); }
    // The log since the last call.
    QStringList takeLog()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }

    std::unique_ptr<ui::Window> window;
    QStringList log;
};
