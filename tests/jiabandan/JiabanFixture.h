#pragma once

#include "support/RequestOutcome.h"
#include "support/SignedInScreenTest.h"

#include <QTest>

#include <optional>

// A signed-in applicant, over the loopback stand-in server.
class JiabanTest : public SignedInScreenTest {
protected:
    using Json = nlohmann::json;
};
