// The contact save of the HR record screen: the marital status and the five contact values,
// checked in a fixed order and sent in one request.

#include "app/employee/EmployeeTableViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/Toasts.h"
#include "app/employee/BasicInfoCell.h"
#include "app/employee/ContactInfoCell.h"

#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QRegularExpression>

namespace app {

using platform::bound;

namespace {

// The whole text must be an address: a trailing blank or line break fails it.
bool isEmailAddress(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?:[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,64})\\z"));
    return pattern.match(text).hasMatch();
}

} // namespace

void EmployeeTableViewController::saveContactData()
{
    // The rows are found by their section's title, whatever the reply's order of sections.
    const std::optional<int> basicSection = sectionTitled(kBasicSectionTitle);
    const std::optional<int> contactSection = sectionTitled(kContactSectionTitle);
    if (!basicSection || !contactSection || numberOfRows(*m_tableView, *basicSection) == 0
        || numberOfRows(*m_tableView, *contactSection) == 0) {
        showToast(this, kDecodeErrorMessage);
        return;
    }
    const ui::IndexPath basicPath{*basicSection, 0};
    const ui::IndexPath contactPath{*contactSection, 0};

    // A row off screen has no cell: its values are the edited copy, else the loaded entry.
    const Subproject basicRecord = rowRecord(basicPath);
    const Subproject contactRecord = rowRecord(contactPath);
    ContactChange change;
    if (auto* basic = dynamic_cast<BasicInfoCell*>(m_tableView->cellForRow(basicPath)))
        change.zfamst = basic->maritalStatusTextField->text();
    else
        change.zfamst = basicRecord.zfamst.value_or(QString());
    if (auto* contact = dynamic_cast<ContactInfoCell*>(m_tableView->cellForRow(contactPath))) {
        change.city = contact->cityTextView->text();
        change.locat = contact->addressTextView->text();
        change.telephone = contact->phoneTextView->text();
        change.email = contact->emailTextView->text();
        change.zecontact = contact->sosnameTextView->text();
    } else {
        change.city = contactRecord.city.value_or(QString());
        change.locat = contactRecord.locat.value_or(QString());
        change.telephone = contactRecord.telephone.value_or(QString());
        change.email = contactRecord.email.value_or(QString());
        change.zecontact = contactRecord.zecontact.value_or(QString());
    }

    using FieldOf = std::function<QWidget*(ui::TableViewCell*)>;
    auto contactView = [](ui::TextView* ContactInfoCell::*view) -> FieldOf {
        return [view](ui::TableViewCell* cell) -> QWidget* {
            auto* contact = dynamic_cast<ContactInfoCell*>(cell);
            return contact ? contact->*view : nullptr;
        };
    };
    struct Check {
        bool passes;
        const char* message;
        ui::IndexPath path;
        FieldOf field;
    };
    // In this order: with several faults the e-mail's message comes first. Nothing is trimmed.
    const Check checks[] = {
        {isEmailAddress(change.email), "你输入的不是邮箱格式，请重新输入", contactPath,
         contactView(&ContactInfoCell::emailTextView)},
        {!change.zfamst.isEmpty(), "婚姻状况不能为空", basicPath,
         [](ui::TableViewCell* cell) -> QWidget* {
             auto* basic = dynamic_cast<BasicInfoCell*>(cell);
             return basic ? basic->maritalStatusTextField : nullptr;
         }},
        {!change.city.isEmpty(), "户口地址不能为空", contactPath, contactView(&ContactInfoCell::cityTextView)},
        {!change.locat.isEmpty(), "现住地址不能为空", contactPath, contactView(&ContactInfoCell::addressTextView)},
        {!change.telephone.isEmpty(), "手机号码不能为空", contactPath, contactView(&ContactInfoCell::phoneTextView)},
        {!change.zecontact.isEmpty(), "紧急联络人不能为空", contactPath, contactView(&ContactInfoCell::sosnameTextView)},
    };
    for (const Check& check : checks) {
        if (check.passes)
            continue;
        showMessageAlert(QStringLiteral("提示"), QString::fromUtf8(check.message), QStringLiteral("确定"),
                         bound(this, [this, path = check.path, field = check.field] { focusField(path, field); }));
        return;
    }

    setLockScreenHidden(false);
    famstCommunicationOperation(
        employeeNumber(), change,
        bound(this, [this](const EmployeeModifyData& record) { showContactSaveSuccess(record.code, record.msg); }),
        bound(this, [this](qint64 code, const QString& message) { showContactSaveFailure(code, message); }));
}

void EmployeeTableViewController::focusField(const ui::IndexPath& path,
                                             const std::function<QWidget*(ui::TableViewCell*)>& field)
{
    // The row may have scrolled away since: bring it into view, then hand its field the focus.
    if (path.section >= numberOfSections(*m_tableView) || path.row >= numberOfRows(*m_tableView, path.section))
        return;
    m_tableView->scrollToRow(path, ui::TableView::ScrollPosition::None, false);
    m_tableView->layoutIfNeeded();
    QWidget* widget = field(m_tableView->cellForRow(path));
    if (auto* textField = qobject_cast<ui::TextField*>(widget))
        textField->becomeFirstResponder();
    else if (auto* textView = qobject_cast<ui::TextView*>(widget))
        textView->becomeFirstResponder();
}

void EmployeeTableViewController::showContactSaveSuccess(std::optional<qint64>, std::optional<QString> message)
{
    setLockScreenHidden(true);
    showMessageAlert({}, message.value_or(QString()), QStringLiteral("确定"), bound(this, [this] {
                         reloadEmployeeDataThenFinish([this](bool saved) { finishEditMode(saved); });
                     }));
}

void EmployeeTableViewController::showContactSaveFailure(qint64 code, const QString& message)
{
    // The screen stays in edit mode with everything typed, so the user can correct and save.
    setLockScreenHidden(true);
    if (code == 9) {
        showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
        return;
    }
    showMessageAlert({}, message, QStringLiteral("确认"));
}

} // namespace app
