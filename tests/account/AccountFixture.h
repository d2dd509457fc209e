#pragma once

#include "app/account/AccountScreens.h"
#include "app/account/ExternalUrl.h"
#include "app/account/LoginViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "support/AppScreenTest.h"
#include "support/InputProbes.h"

// The app's screen-test ground, with a stand-in server that refuses the version query (so no
// update alert gets in the way) and external addresses recorded.
class AccountTest : public AppScreenTest {
protected:
    void SetUp() override
    {
        AppScreenTest::SetUp();
        app::registerAccountScreens();
        server.replyJson(QStringLiteral("/NotesAPI/main/QueryVersion"), {{"code", 0}, {"msg", "none"}});
        app::setExternalUrlOpener([this](const QUrl& url) { opened.append(url); });
    }
    void TearDown() override
    {
        AppScreenTest::TearDown();
        app::setExternalUrlOpener({});
    }

    app::LoginViewController* showLogin(bool wait = false)
    {
        auto* login = new app::LoginViewController;
        if (wait)
            login->setBdphoneback(true);
        window->setRootViewController(login);
        probes::flushEvents();
        return login;
    }
    // Shows a screen as the window's root.
    template <class T>
    T* show(T* screen)
    {
        window->setRootViewController(screen);
        probes::flushEvents();
        return screen;
    }
    static void enter(ui::TextField* field, const QString& text)
    {
        field->setText(QString());
        probe::type(field, text);
    }

    QList<QUrl> opened;
};
