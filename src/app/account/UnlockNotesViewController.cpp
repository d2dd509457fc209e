/*
 * Lets a signed-in user unlock their Notes account, and is pushed with the tab bar hidden. The
 * number is shown read-only from the session and the code is requested with requestSessionCode.
 * Submitting sends notesUnlock with the code and the session's user name and mobile. On success,
 * "确认" pops this screen; on failure, the code and message go to showRemoteLoginAlert instead of a
 * plain toast.
 */
#include "app/account/UnlockNotesViewController.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRouting.h"
#include "app/core/CommonService.h"
#include "app/core/User.h"
#include "platform/foundation/Bound.h"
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
    // The label is empty when the session holds no mobile.
    m_mobileLabel->setText(User::shared().mobile().value_or(QString()));
    addCodeRow(layout, this, &UnlockNotesViewController::onSms);
    addSubmitButton(layout, QStringLiteral("解锁"), this, &UnlockNotesViewController::onSubmit);
    layout->addStretch(1);
}

void UnlockNotesViewController::onSms()
{
    endEditing();
    // There is no local check, because the number comes from the session rather than from a field.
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
    notesUnlock(
        {code, user.username().value_or(QString()), user.mobile().value_or(QString())},
        platform::bound(this, [this](const AppResponse&) {
            showUnlockRequestSent([](ui::ViewController* screen) { ui::NavigationController::popSelf(screen); });
        }),
        platform::bound(this, [this](qint64 code, const QString& message) {
            // This failure handler keeps the reply code and passes it with the message to
            // showRemoteLoginAlert.
            showRemoteLoginAlert(this, code, message);
        }));
}

} // namespace app
