#pragma once

#include "support/SignedInScreenTest.h"
#include "support/WaitProbes.h"

#include <QTest>

#include <optional>

// A signed-in applicant over the loopback stand-in server.
class CcyqTest : public SignedInScreenTest {
protected:
    using Json = nlohmann::json;

    // The form's own keys of a request body: the device's and the session token's removed.
    static Json ownKeys(Json body)
    {
        for (const char* added : {"PhoneAppType", "PhoneDeviceBrand", "PhoneSystemModel", "PhoneSystemDevice",
                                  "PhoneSystemVersion", "verson", "mobile", "token"})
            body.erase(added);
        return body;
    }
};

// What one request's callbacks delivered.
template <class T>
struct CcyqOutcome {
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
