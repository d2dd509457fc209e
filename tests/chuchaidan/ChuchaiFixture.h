#pragma once

#include "app/core/AppResponse.h"
#include "support/SignedInScreenTest.h"
#include "support/WaitProbes.h"

#include <QTest>

#include <optional>

// A signed-in applicant, over the loopback stand-in server.
class ChuchaiTest : public SignedInScreenTest {
protected:
    using Json = nlohmann::json;
};

// What a request's callbacks were given.
template <class T>
struct TripOutcome {
    int calls = 0;
    qint64 code = 0;
    QString message;
    std::optional<T> value;

    auto success() { return [this](const T& v) { ++calls; value = v; }; }
    app::Failure failure()
    {
        return [this](qint64 c, const QString& m) { ++calls; code = c; message = m; };
    }
    bool wait() const { return QTest::qWaitFor([this] { return calls > 0; }, probes::kWaitCeilingMs); }
};
