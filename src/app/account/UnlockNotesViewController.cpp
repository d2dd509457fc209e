#include "app/account/UnlockNotesViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/CommonService.h"
#include "app/core/User.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

UnlockNotesViewController::UnlockNotesViewController(QObject* parent)
    : SmsCodeViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

UnlockNotesViewController::~UnlockNotesViewController() = default;

void UnlockNotesViewController::viewDidLoad()
{
    setTitle(QStringLiteral("Notes账号解锁"));
    QVBoxLayout* layout = addPage(Page::UnderNavigationBar);
    m_mobileLabel = accountui::addLabelRow(layout, QStringLiteral("手机号"));
    m_mobileLabel->setText(User::shared().mobile().value_or(QString()));
    addCodeRow(layout, QStringLiteral("onSms"), [this] { onSms(); });
    addSubmitButton(layout, QStringLiteral("解锁"), QStringLiteral("onSubmit"), [this] { onSubmit(); });
    layout->addStretch(1);
}

void UnlockNotesViewController::onSms()
{
    endEditing();
    requestSessionCode();
}

void UnlockNotesViewController::onSubmit()
{
    endEditing();
    const QString code = m_codeTextField->text();
    if (!checkInput({codeProblem(code)}))
        return;
    showLoadingToast(this);
    const User& user = User::shared();
    QPointer<UnlockNotesViewController> weak(this);
    notesUnlock(
        {code, user.username().value_or(QString()), user.mobile().value_or(QString())},
        [weak](const AppResponse&) {
            if (!weak)
                return;
            weak->showUnlockRequestSent([](ui::ViewController* screen) {
                ui::NavigationController::popSelf(screen);
            });
        },
        [weak](qint64 code, const QString& message) {
            showRemoteLoginAlert(weak, code, message);
        });
}

} // namespace app
