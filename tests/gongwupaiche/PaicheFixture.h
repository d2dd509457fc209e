#pragma once

#include "support/ScreenProbes.h"
#include "support/SignedInScreenTest.h"

#include <optional>

// A signed-in applicant (with the sign-in password in the secret store), over the loopback
// stand-in server.
class PaicheTest : public SignedInScreenTest {
protected:
    using Json = nlohmann::json;

    void SetUp() override
    {
        SignedInScreenTest::SetUp();
        app::User::shared().setPassword(QStringLiteral("pa\"ss&1"));
    }

    // What one request's callbacks were given.
    template <class T>
    struct Answer {
        std::optional<T> value;
        std::optional<std::pair<qint64, QString>> failure;
        auto onSuccess() { return [this](const T& v) { value = v; }; }
        app::Failure onFailure()
        {
            return [this](qint64 code, const QString& message) { failure = std::make_pair(code, message); };
        }
        bool arrived() const
        {
            return probes::waitUntil([this] { return value || failure; }, probes::kWaitCeilingMs);
        }
    };

    // A create body without the keys every request carries for the device.
    static Json formKeys(Json body)
    {
        for (const char* device : {"PhoneAppType", "PhoneDeviceBrand", "PhoneSystemModel", "PhoneSystemDevice",
                                   "PhoneSystemVersion", "verson"})
            body.erase(device);
        return body;
    }
};
