#pragma once

#include "app/core/User.h"
#include "support/AppScreenTest.h"

// A signed-in session of an applicant with a company, a department and a cost centre.
class QingjiaTest : public AppScreenTest {
protected:
    using Json = nlohmann::json;

    void SetUp() override
    {
        AppScreenTest::SetUp();
        auto& user = app::User::shared();
        user.setUsername(QStringLiteral("张三"));
        user.setJobnumber(QStringLiteral("E001"));
        user.setOu1(QStringLiteral("总公司"));
        user.setOu2(QStringLiteral("资讯处"));
        user.setDept(QStringLiteral("CC10"));
        user.setIslogin(QStringLiteral("true"));
    }
};
