#pragma once

#include "app/core/AppResponse.h"
#include "support/WaitProbes.h"

#include <QString>
#include <QTest>

#include <optional>

// What one request's callbacks were given: hand `success()` and `failure()` to the request, then
// `wait()` for either.
template <class T>
struct Outcome {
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
