#pragma once

#include "app/account/AccountScreens.h"
#include "app/qiesongdian/QiesongdianScreens.h"
#include "app/widgets/WidgetScreens.h"
#include "support/SignedInScreenTest.h"
#include "support/WaitProbes.h"

#include <QTest>

// A signed-in duty person, a stand-in server and the power screens registered.
class PowerTest : public SignedInScreenTest {
protected:
    void SetUp() override
    {
        SignedInScreenTest::SetUp();
        app::registerAccountScreens();
        app::registerWidgetScreens();
        app::registerQiesongdianScreens();
    }
};

// One request's outcome: the success value or the failure's code and message.
template <class T>
struct RequestOutcome {
    int calls = 0;
    std::optional<T> value;
    qint64 code = 0;
    QString message;

    auto success()
    {
        return [this](const T& v) { ++calls; value = v; };
    }
    auto failure()
    {
        return [this](qint64 c, const QString& m) { ++calls; code = c; message = m; };
    }
    bool wait() const { return QTest::qWaitFor([this] { return calls > 0; }, probes::kWaitCeilingMs); }
};
