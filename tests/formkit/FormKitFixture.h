#pragma once

#include "support/AppScreenTest.h"
#include "support/InputProbes.h"

#include <QTest>

// A screen test with a signed-in applicant whose form-name and supervisor requests answer.
class FormKitTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        app::User::shared().setUsername(QStringLiteral("张三"));
        app::User::shared().setJobnumber(QStringLiteral("E001"));
        server.replyJson(path("/common/getfromName"),
                         {{"code", 1}, {"companyname", "示例公司"}, {"frmname", "示例单"}});
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
    }
};
