#include "app/core/AppImages.h"

#include "platform/ui/IconSet.h"

#include <QHash>

namespace app {

namespace {

// Image name used by the screens -> icon name in the packaged icon set. One row per image.
const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> rows = {
        // Home page: section icons, the row bullet and the refresh button.
        {QStringLiteral("gongao.png"), QStringLiteral("dialog-information")},
        {QStringLiteral("gsgonggao.png"), QStringLiteral("mail-unread")},
        {QStringLiteral("wenjuan.png"), QStringLiteral("dialog-question")},
        {QStringLiteral("gengxin.png"), QStringLiteral("view-refresh")},
        {QStringLiteral("sanjiao.png"), QStringLiteral("media-playback-start")},
        // Home categories and workbench tiles ("kongbai.png", the blank filler, has no icon).
        {QStringLiteral("meeting.png"), QStringLiteral("system-users")},
        {QStringLiteral("gongzi.png"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("attendanceQuery.png"), QStringLiteral("appointment-soon")},
        {QStringLiteral("TrainingRecords.png"), QStringLiteral("accessories-dictionary")},
        {QStringLiteral("quyang.png"), QStringLiteral("applications-science")},
        {QStringLiteral("zhanban.png"), QStringLiteral("package-x-generic")},
        {QStringLiteral("check_query_a.png"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("jiaban.png"), QStringLiteral("appointment-new")},
        {QStringLiteral("chuqin.png"), QStringLiteral("task-due")},
        {QStringLiteral("qingjia.png"), QStringLiteral("user-away")},
        {QStringLiteral("chuchai.png"), QStringLiteral("mark-location")},
        {QStringLiteral("chuchaiyanqi.png"), QStringLiteral("task-past-due")},
        {QStringLiteral("employee.png"), QStringLiteral("avatar-default")},
        {QStringLiteral("tongxunlu.png"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("paiche.png"), QStringLiteral("go-jump")},
        {QStringLiteral("dingpiao.png"), QStringLiteral("bookmark-new")},
        {QStringLiteral("guizhangzhidu.png"), QStringLiteral("x-office-document")},
        {QStringLiteral("songdian2.png"), QStringLiteral("ac-adapter")},
        // The older home screen's tiles and headings.
        {QStringLiteral("address_book_a.png"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("notice_a.png"), QStringLiteral("dialog-information")},
        {QStringLiteral("notice_a"), QStringLiteral("dialog-information")},
        {QStringLiteral("check_amend_a.png"), QStringLiteral("user-away")},
        {QStringLiteral("check_a.png"), QStringLiteral("dialog-question")},
        {QStringLiteral("leave_apply_a.png"), QStringLiteral("appointment-new")},
        {QStringLiteral("check_report_a.png"), QStringLiteral("mark-location")},
        {QStringLiteral("intelligent_schedule_a.png"), QStringLiteral("task-due")},
        {QStringLiteral("changyong2"), QStringLiteral("starred")},
    };
    return rows;
}

} // namespace

QPixmap appImage(const QString& imageName, int size, const QColor& tint)
{
    const auto it = table().constFind(imageName);
    if (it == table().constEnd())
        return {};
    return ui::IconSet::pixmap(*it, size, tint);
}

} // namespace app
