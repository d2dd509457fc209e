#pragma once

#include "support/SignedInScreenTest.h"

// A signed-in session of an applicant with a company, a department and a cost centre.
class QingjiaTest : public SignedInScreenTest {
protected:
    using Json = nlohmann::json;
};
