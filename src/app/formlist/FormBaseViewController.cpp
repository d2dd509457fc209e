#include "app/formlist/FormBaseViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/Colors.h"
#include "app/core/CommonService.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/formlist/ReviewerRules.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace app {

FormBaseViewController::FormBaseViewController(const QString& tableName, QObject* parent)
    : ui::ViewController(parent)
    , m_tableName(tableName)
{
}

QString FormBaseViewController::sessionUsername()
{
    return User::shared().username().value_or(QString());
}

std::optional<QString> FormBaseViewController::reviewerProblem(const QString& reviewersText,
                                                               const QString& lastReviewer) const
{
    return formrules::reviewerProblem(reviewersText, lastReviewer, m_zhuguan, sessionUsername());
}

bool FormBaseViewController::isUnitSupervisorApplicant() const
{
    return formrules::isUnitSupervisorApplicant(m_zhuguan, sessionUsername());
}

void FormBaseViewController::loadFormNames()
{
    const User& user = User::shared();
    FormNameQuery query{user.jobnumber().value_or(QString()), user.dept().value_or(QString()),
                        user.ou1().value_or(QString()), m_tableName};
    getfromName(
        query,
        platform::bound(this, [this](const CompanyFormNameModel& reply) {
            m_companyname = reply.companyname.value_or(QString());
            if (m_companyname.isEmpty())
                return presentClosingAlert(kNoCompanyMessage);
            companyNameArrived(m_companyname);
        }),
        platform::bound(this, [this](qint64, const QString& message) { presentClosingAlert(message); }));
}

void FormBaseViewController::loadSupervisor()
{
    showLoadingToast(this);
    getDeptManager(
        sessionUsername(),
        platform::bound(this, [this](const ZhuguanReturnDataModel& reply) {
            hideLoadingToast(this);
            m_zhuguan = formrules::supervisorName(reply.domainzg.value_or(QString()));
            if (m_zhuguan.isEmpty())
                return presentClosingAlert(kNoSupervisorMessage);
            supervisorArrived(isUnitSupervisorApplicant());
        }),
        platform::bound(this, [this](qint64, const QString& message) {
            endFormEditing();
            hideLoadingToast(this);
            presentClosingAlert(message);
        }));
}

void FormBaseViewController::presentClosingAlert(const QString& message)
{
    auto* alert = new ui::AlertController(QStringLiteral("提示"), message);
    // The alert may outlive the screen (it belongs to the window while up); its "确定" closes
    // only this screen, and only while nothing has been pushed over it.
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this] { ui::NavigationController::popSelf(this, true); }));
    if (!present(alert) && !alert->parent())
        alert->deleteLater();
}

void FormBaseViewController::addBusyButton(ui::Button* button)
{
    if (button)
        m_busyButtons.emplace_back(button);
}

std::vector<ui::Button*> FormBaseViewController::busyButtons() const
{
    std::vector<ui::Button*> out;
    for (const auto& b : m_busyButtons)
        if (b)
            out.push_back(b);
    return out;
}

void FormBaseViewController::setButtonsBusy(bool busy)
{
    for (ui::Button* button : busyButtons()) {
        button->setEnabled(!busy);
        button->setBackgroundColor(busy ? colors::lockedButton : colors::link);
    }
}

void FormBaseViewController::confirmSaveAndSend(std::function<void()> submit)
{
    auto* alert = new ui::AlertController(kConfirmTitle);
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [submit = std::move(submit)] { submit(); }));
    if (!present(alert) && !alert->parent())
        alert->deleteLater();
}

void FormBaseViewController::beginCreate()
{
    m_sending = true;
    setButtonsBusy(true);
    showLoadingToast(this);
}

std::function<void(const std::optional<QString>&, const std::optional<QString>&)>
FormBaseViewController::createSuccess()
{
    return platform::bound(this, [this](const std::optional<QString>& frmname, const std::optional<QString>& frmno) {
        hideLoadingToast(this);
        // The buttons stay locked: the form has been filed and the screen is about to close.
        auto* alert = new ui::AlertController(frmname.value_or(QString()) + QStringLiteral("开立成功"),
                                              QStringLiteral("单号为：") + frmno.value_or(QString()));
        alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                         platform::bound(this, [this] { ui::NavigationController::popSelf(this, true); }));
        if (!present(alert) && !alert->parent())
            alert->deleteLater();
    });
}

Failure FormBaseViewController::createFailure()
{
    return platform::bound(this, [this](qint64 code, const QString& message) {
        endFormEditing();
        m_sending = false;
        setButtonsBusy(false);
        showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
    });
}

} // namespace app
