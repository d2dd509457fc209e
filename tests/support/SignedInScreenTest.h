#pragma once

#include "app/core/User.h"
#include "support/AppScreenTest.h"

// The screen-test ground with a signed-in applicant: a user name, a job number, a company, a
// department and a cost centre in the session, as the workflow forms and lists expect.
class SignedInScreenTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        signInApplicant();
    }

    static void signInApplicant()
    {
        auto& user = app::User::shared();
        user.setUsername(QStringLiteral("张三"));
        user.setJobnumber(QStringLiteral("E001"));
        user.setOu1(QStringLiteral("总公司"));
        user.setOu2(QStringLiteral("资讯处"));
        user.setDept(QStringLiteral("CC10"));
        user.setIslogin(QStringLiteral("true"));
    }
};
