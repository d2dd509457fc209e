/*
 * Carries the steps every form screen shares: loading the company and form names and the
 * supervisor, closing alerts on failure, and locking the buttons around the create request.
 * loadFormNames and loadSupervisor store their reply's values and then call the virtual hooks
 * formNamesArrived and supervisorArrived. A send runs beginCreate, then the request with
 * createSuccess and createFailure as its endings. sendWithLimitConfirmation wraps this with an
 * optional second sending flagged "1". m_sending and the busy buttons are the shared state: a
 * success leaves them locked, while a failure or a cancel releases them.
 */
#include "app/formlist/FormBaseViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/ReviewerRules.h"
#include "app/formmakers/ScreenAlerts.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace app {

FormBaseViewController::FormBaseViewController(const QString& tableName, ui::TableView::Style style, QObject* parent)
    : FormTableViewController(style, parent)
    , m_tableName(tableName)
    , m_lockedColor(colors::lockedButton)
{
}

QString FormBaseViewController::sessionUsername()
{
    return User::shared().username().value_or(QString());
}

std::optional<QString> FormBaseViewController::reviewerProblem(const QString& reviewersText,
                                                               const QString& lastReviewer) const
{
    // The rule is checked against m_zhuguan, which stays empty until loadSupervisor's reply
    // arrives.
    return formrules::reviewerProblem(reviewersText, lastReviewer, m_zhuguan, sessionUsername());
}

bool FormBaseViewController::isUnitSupervisorApplicant() const
{
    return formrules::isUnitSupervisorApplicant(m_zhuguan, sessionUsername());
}

void FormBaseViewController::loadFormNames()
{
    const User& user = User::shared();
    // The query uses the session's values, with absent ones as empty text, plus this kind's table
    // name.
    FormNameQuery query{user.jobnumber().value_or(QString()), user.dept().value_or(QString()),
                        user.ou1().value_or(QString()), m_tableName};
    getfromName(
        query,
        platform::bound(this, [this](const CompanyFormNameModel& reply) {
            m_companyname = reply.companyname.value_or(QString());
            // An empty company name ends the load with a closing alert, so m_frmname stays unset
            // and the hook is not called.
            if (m_companyname.isEmpty())
                return presentClosingAlert(kNoCompanyMessage);
            m_frmname = reply.frmname.value_or(QString());
            formNamesArrived(reply);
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
            // The stored supervisor is whatever formrules::supervisorName derives from domainzg.
            // An empty result stops here, before supervisorArrived.
            m_zhuguan = formrules::supervisorName(reply.domainzg.value_or(QString()));
            if (m_zhuguan.isEmpty())
                return presentClosingAlert(kNoSupervisorMessage);
            supervisorArrived(isUnitSupervisorApplicant());
        }),
        platform::bound(this, [this](qint64, const QString& message) {
            // Unlike the success path, a failure also ends form editing before the alert.
            endFormEditing();
            hideLoadingToast(this);
            presentClosingAlert(message);
        }));
}

void FormBaseViewController::addBusyButton(ui::Button* button)
{
    // A null button is ignored. Buttons are held as QPointer, so a destroyed one drops out of
    // busyButtons.
    if (button)
        m_busyButtons.emplace_back(button);
}

void FormBaseViewController::addSendFooter(SectionMaker& section, std::function<void()> action, const QString& title)
{
    m_sendFooter = formrows::actionFooter(title, std::move(action));
    section.setFooterViewMaker(m_sendFooter);
    // The send button is registered as soon as its footer exists, so it is locked along with the
    // others.
    addBusyButton(sendButton());
}

ui::Button* FormBaseViewController::sendButton() const
{
    return m_sendFooter ? m_sendFooter->view()->button() : nullptr;
}

std::vector<ui::Button*> FormBaseViewController::busyButtons() const
{
    std::vector<ui::Button*> out;
    // Only buttons that still exist are returned.
    for (const auto& b : m_busyButtons)
        if (b)
            out.push_back(b);
    return out;
}

void FormBaseViewController::setButtonsBusy(bool busy)
{
    for (ui::Button* button : busyButtons()) {
        button->setEnabled(!busy);
        // The locked colour set by setLockedButtonColor applies only while busy; an unlocked
        // button always returns to colors::link.
        button->setBackgroundColor(busy ? m_lockedColor : colors::link);
    }
}

void FormBaseViewController::confirmSaveAndSend(std::function<void()> submit, const QString& title)
{
    presentConfirmation(this, title, std::move(submit));
}

void FormBaseViewController::beginCreate()
{
    // m_sending stays true until endSending, which only the failure and cancel paths call.
    m_sending = true;
    setButtonsBusy(true);
    showLoadingToast(this);
}

void FormBaseViewController::endSending()
{
    m_sending = false;
    setButtonsBusy(false);
}

std::function<void(const FormCreateReply&)> FormBaseViewController::createSuccess(SuccessWording wording)
{
    // With no wording given, the title is the reply's frmname followed by the fixed suffix; an
    // absent frmname leaves only the suffix.
    return platform::bound(this, [this, wording](const FormCreateReply& reply) {
        hideLoadingToast(this);
        // The buttons stay locked: the form has been filed and the screen is about to close.
        app::presentClosingAlert(
            this, wording.title.value_or(reply.frmname.value_or(QString()) + QStringLiteral("开立成功")),
            wording.message.value_or(QStringLiteral("单号为：") + reply.frmno.value_or(QString())));
    });
}

Failure FormBaseViewController::createFailure()
{
    return platform::bound(this, [this](qint64 code, const QString& message) {
        // The failure ends editing, hides the indicator and unlocks the buttons, then hands the
        // code and message to the remote-login alert.
        endFormEditing();
        hideLoadingToast(this);
        endSending();
        showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
    });
}

void FormBaseViewController::sendWithLimitConfirmation(const QString& limitTitle, LimitedSend send,
                                                       SuccessWording wording)
{
    // The buttons are locked once, for both the first and the second sending.
    beginCreate();
    // filed is built once and reused as the second sending's success ending.
    auto filed = createSuccess(wording);
    send(QStringLiteral("0"),
         platform::bound(this, [this, limitTitle, send, filed](const FormCreateReply& reply) {
             // Any sign other than "0", an absent sign included, counts as filed at once.
             if (!reply.limitReached())
                 return filed(reply);
             hideLoadingToast(this);
             showLoadingToast(this);
             presentConfirmation(
                 this, limitTitle,
                 [this, send, filed] {
                     hideLoadingToast(this);
                     // The second reply goes straight to filed, so it is reported as filed
                     // whatever its sign.
                     send(QStringLiteral("1"), filed, createFailure());
                 },
                 [this] {
                     // A cancel hides the indicator and releases the buttons, and nothing is
                     // filed.
                     hideLoadingToast(this);
                     endSending();
                 });
         }),
         createFailure());
}

} // namespace app
