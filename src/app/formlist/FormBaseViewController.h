#pragma once

#include "app/core/AppResponse.h"
#include "app/core/CommonService.h"
#include "app/formlist/FormCreateReply.h"
#include "app/formlist/FormType.h"
#include "app/formmakers/FormTableViewController.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class Button;
}

namespace app {

class ButtonFooter;
class SectionMaker;

// What every workflow form screen does around its own fields, in create and detail mode, on
// the form table (FormTableViewController):
// - asks for the company and form names (every mode) and the unit supervisor (create mode); an
//   empty company name or a failure brings a closing alert whose "确定" pops the screen if it is
//   still on top of its stack;
// - holds the supervisor test of the create path (the reviewer rule is the ReviewerField's);
// - asks "确定存档送签吗？" (or the kind's own title) before a send, locks the action buttons
//   while the create request runs, and ends with "<form name>开立成功" / "单号为：<number>" (or
//   the kind's own wording), or unlocks the buttons and reports the failure (code 9: the
//   remote-login alert) with every typed value still there;
// - for the kinds with an attendance or overtime limit, asks whether to send again over it.
// Replies that reach a closed screen change nothing on screen.
class FormBaseViewController : public FormTableViewController, public FormScreen {
    Q_OBJECT
public:
    using FormType = ::app::FormType;

    FormType formType() const { return m_formType; }
    void setFormType(FormType type) override { m_formType = type; }
    void setFormmain(const QString&) override {}

    // The applicant's unit supervisor (first part of the reply), and the form-name reply's
    // company and form names.
    const QString& zhuguan() const { return m_zhuguan; }
    const QString& companyname() const { return m_companyname; }
    const QString& frmname() const { return m_frmname; }
    // The signed-in user's name, empty text when absent.
    static QString sessionUsername();

    // Today's reviewer rule against this form's supervisor: nothing when it holds, else the message.
    std::optional<QString> reviewerProblem(const QString& reviewersText, const QString& lastReviewer) const;
    // Whether the create request goes on the supervisor's path.
    bool isUnitSupervisorApplicant() const;

    // The buttons locked while a create request runs.
    std::vector<ui::Button*> busyButtons() const;
    // The send button of addSendFooter; nothing before the footer is made (or in detail mode).
    ui::Button* sendButton() const;
    bool isSending() const { return m_sending; }

    static inline const QString kConfirmTitle = QStringLiteral("确定存档送签吗？");
    static inline const QString kNoSupervisorMessage =
        QStringLiteral("未获取到您的单位主管信息,请重新登录或咨询资讯处!");
    static inline const QString kNoCompanyMessage =
        QStringLiteral("个人资料获取失败,请重新登录或咨询资讯处!");

    // The alert after a filing: by default "<frmname>开立成功" / "单号为：<frmno>".
    struct SuccessWording {
        std::optional<QString> title;     // replaces "<frmname>开立成功"
        std::optional<QString> message;   // replaces "单号为：<frmno>"
    };

protected:
    // `tableName` is the form kind's table for the form-name request.
    explicit FormBaseViewController(const QString& tableName,
                                    ui::TableView::Style style = ui::TableView::Style::Plain,
                                    QObject* parent = nullptr);

    // Starts the form-name load. Call once from viewDidLoad, in every mode.
    void loadFormNames();
    // Shows the loading indicator and starts the supervisor load. Call once for a new form.
    void loadSupervisor();
    // The whole form-name reply, once its company name is known to be there.
    virtual void formNamesArrived(const CompanyFormNameModel& reply) { (void)reply; }
    // The supervisor is known (non-empty); `applicantIsSupervisor` waives the reviewers.
    virtual void supervisorArrived(bool applicantIsSupervisor) { (void)applicantIsSupervisor; }

    void addBusyButton(ui::Button* button);
    // Makes `section`'s footer the form's send button ("存档送签" unless `title` says otherwise):
    // blue on the page's background, running `action`, locked while a create request runs.
    void addSendFooter(SectionMaker& section, std::function<void()> action,
                       const QString& title = QStringLiteral("存档送签"));
    // The fill of a locked button (a grey by default).
    void setLockedButtonColor(const QColor& color) { m_lockedColor = color; }
    // Asks `title`; "确定" runs `submit`, "取消" only closes the alert.
    void confirmSaveAndSend(std::function<void()> submit, const QString& title = kConfirmTitle);
    // Locks the action buttons and shows the indicator: call right before the create request.
    void beginCreate();
    // The create request's two endings, bound to this screen.
    std::function<void(const FormCreateReply&)> createSuccess(SuccessWording wording = {});
    Failure createFailure();

    // A create request that the server may refuse over the applicant's limit: `send(flag, ...)`
    // posts with "flag" `flag`. The first sending ("0") locks the buttons; a reply whose `sign`
    // is "0" asks `limitTitle`: "取消" gives the buttons back and hides the indicator, "确定"
    // sends again with "1" and takes that reply as filed whatever its sign. A failed second
    // sending ends as a failed first one does.
    using LimitedSend = std::function<void(const QString& flag, std::function<void(const FormCreateReply&)> success,
                                           Failure failure)>;
    void sendWithLimitConfirmation(const QString& limitTitle, LimitedSend send, SuccessWording wording = {});

private:
    void setButtonsBusy(bool busy);
    void endSending();

    QString m_tableName;
    FormType m_formType = FormType::create;
    QString m_zhuguan;
    QString m_companyname;
    QString m_frmname;
    std::vector<QPointer<ui::Button>> m_busyButtons;
    std::shared_ptr<ButtonFooter> m_sendFooter;
    QColor m_lockedColor;
    bool m_sending = false;
};

} // namespace app
