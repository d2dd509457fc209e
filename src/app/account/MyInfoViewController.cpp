/*
 * Fills the seven rows of the personal card. When isother is true, the values come from the fields
 * the opening screen set; otherwise they come from the signed-in session. Values are read once, in
 * viewDidLoad, so later changes to the fields or the session do not show.
 */
#include "app/account/MyInfoViewController.h"

#include "app/account/AccountUi.h"
#include "app/core/GlobalConstants.h"
#include "app/core/User.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QVBoxLayout>

namespace app {

MyInfoViewController::MyInfoViewController(QObject* parent)
    : ui::ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void MyInfoViewController::viewDidLoad()
{
    setTitle(QStringLiteral("个人信息"));
    QVBoxLayout* layout = accountui::pageLayout(view(), ui::Screen::topBarsHeight() + 8);
    layout->setSpacing(0);
    const QString captions[7] = {QStringLiteral("姓名"), QStringLiteral("公司"), QStringLiteral("部门"),
                                 QStringLiteral("工号"), QStringLiteral("手机"), QStringLiteral("电话"),
                                 QStringLiteral("邮箱")};
    for (int i = 0; i < 7; ++i)
        m_labels[i] = accountui::addLabelRow(layout, captions[i]);
    layout->addStretch(1);

    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    // An unset isother counts as false, and an unset field shows as an empty row.
    if (isother.value_or(false)) {
        const std::optional<QString>* fields[7] = {&username, &company, &dept, &number,
                                                   &mobile, &telphone, &email};
        for (int i = 0; i < 7; ++i)
            m_labels[i]->setText(text(*fields[i]));
        return;
    }
    const User& user = User::shared();
    // The session supplies only the first five rows. On one's own card the phone and mail rows are
    // cleared rather than filled.
    const std::optional<QString>* own[5] = {&user.username(), &user.ou1(), &user.ou2(),
                                            &user.jobnumber(), &user.mobile()};
    for (int i = 0; i < 5; ++i)
        m_labels[i]->setText(text(*own[i]));
    m_labels[5]->setText(QString());
    m_labels[6]->setText(QString());
}

} // namespace app
