#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/FormType.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ui {
class Button;
}

namespace app {

// What every workflow form screen does around its own fields, in create and detail mode:
// - asks for the company name (every mode) and the unit supervisor (create mode); an empty
//   answer or a failure brings a closing alert whose "确定" pops the screen if it is still on
//   top of its stack;
// - holds the reviewer rule and the supervisor test of the create path;
// - asks "确定存档送签吗？" before a send, locks the action buttons while the create request
//   runs, and ends with "<form name>开立成功" / "单号为：<number>", or unlocks the buttons and
//   reports the failure (code 9: the remote-login alert) with every typed value still there.
// Replies that reach a closed screen change nothing on screen.
class FormBaseViewController : public ui::ViewController, public FormScreen {
    Q_OBJECT
public:
    FormType formType() const { return m_formType; }
    void setFormType(FormType type) override { m_formType = type; }
    void setFormmain(const QString&) override {}

    // The applicant's unit supervisor (first part of the reply), and the company name.
    const QString& zhuguan() const { return m_zhuguan; }
    const QString& companyname() const { return m_companyname; }
    // The signed-in user's name, empty text when absent.
    static QString sessionUsername();

    // The reviewer rule against this form's supervisor: nothing when it holds, else the message.
    std::optional<QString> reviewerProblem(const QString& reviewersText, const QString& lastReviewer) const;
    // Whether the create request goes on the supervisor's path.
    bool isUnitSupervisorApplicant() const;

    // The buttons locked while a create request runs.
    std::vector<ui::Button*> busyButtons() const;
    bool isSending() const { return m_sending; }

    static inline const QString kConfirmTitle = QStringLiteral("确定存档送签吗？");
    static inline const QString kNoSupervisorMessage =
        QStringLiteral("未获取到您的单位主管信息,请重新登录或咨询资讯处!");
    static inline const QString kNoCompanyMessage =
        QStringLiteral("个人资料获取失败,请重新登录或咨询资讯处!");

protected:
    // `tableName` is the form kind's table for the form-name request.
    explicit FormBaseViewController(const QString& tableName, QObject* parent = nullptr);

    // Starts the company-name load. Call once from viewDidLoad, in every mode.
    void loadFormNames();
    // Shows the loading indicator and starts the supervisor load. Call once for a new form.
    void loadSupervisor();
    virtual void companyNameArrived(const QString& name) { (void)name; }
    // The supervisor is known (non-empty); `applicantIsSupervisor` waives the reviewers.
    virtual void supervisorArrived(bool applicantIsSupervisor) { (void)applicantIsSupervisor; }
    // Ends the editing a failed load or send ends (the reason and the first line's fields).
    virtual void endFormEditing() {}

    // "提示" with the message and "确定", which pops this screen if it is still on top.
    void presentClosingAlert(const QString& message);

    void addBusyButton(ui::Button* button);
    // Asks "确定存档送签吗？"; "确定" runs `submit`, "取消" only closes the alert.
    void confirmSaveAndSend(std::function<void()> submit);
    // Locks the action buttons and shows the indicator: call right before the create request.
    void beginCreate();
    // The create request's two endings, bound to this screen.
    std::function<void(const std::optional<QString>& frmname, const std::optional<QString>& frmno)>
    createSuccess();
    Failure createFailure();

private:
    void setButtonsBusy(bool busy);

    QString m_tableName;
    FormType m_formType = FormType::create;
    QString m_zhuguan;
    QString m_companyname;
    std::vector<QPointer<ui::Button>> m_busyButtons;
    bool m_sending = false;
};

} // namespace app
