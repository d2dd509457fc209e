#include "app/core/AppImages.h"

#include "app/core/Colors.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/ImageView.h"

#include <QHash>
#include <QPainter>

namespace app {

namespace {

struct IconRow {
    QString icon;
    QColor tint; // invalid: the caller's tint, or the icon's own colour
};

// Image name used by the screens -> icon name in the packaged icon set. One row per image.
const QHash<QString, IconRow>& table()
{
    static const QHash<QString, IconRow> rows = {
        // the main tab screen
        {kTabHomeImage, {"user-home-symbolic", {}}},
        {kTabWorkbenchImage, {"view-app-grid-symbolic", {}}},
        {kTabSettingsImage, {"emblem-system-symbolic", {}}},
        // navigation and row buttons
        {"navi_go_back.png", {"go-previous-symbolic", colors::white}},
        {"naviback-4.png", {"go-previous-symbolic", colors::black}},
        {"jiantouright.png", {"go-next-symbolic", colors::secondaryText}},
        {"delete.png", {"edit-clear-symbolic", colors::systemRed}},
        {"tianjiayonghu.png", {"contact-new-symbolic", colors::link}},
        {"tel.png", {"call-start-symbolic", colors::link}},
        {"xiangji2.png", {"camera-photo-symbolic", colors::link}},
        {"saomablue.png", {"camera-web-symbolic", colors::link}},
        {"ScanAssets.bundle/device_scan", {"camera-web-symbolic", colors::systemBlue}},
        {"Image", {"image-x-generic-symbolic", colors::secondaryText}},
        // radio and check marks
        {"checked.png", {"radio-checked-symbolic", colors::link}},
        {"unchecked.png", {"radio-symbolic", colors::disabledText}},
        {"checkedfilled.png", {"checkbox-checked-symbolic", colors::link}},
        {"uncheckedfilled.png", {"checkbox-symbolic", colors::disabledText}},
        {"danxuan-xuanzhong-2.png", {"radio-checked-symbolic", colors::link}},
        {"danxuan-weixuan-4.png", {"radio-symbolic", colors::disabledText}},
        // Home page: section icons, the row bullet and the refresh button.
        {"gongao.png", {"dialog-information", {}}},
        {"gsgonggao.png", {"mail-unread", {}}},
        {"wenjuan.png", {"dialog-question", {}}},
        {"gengxin.png", {"view-refresh", {}}},
        {"sanjiao.png", {"media-playback-start", {}}},
        // Home categories and workbench tiles ("kongbai.png", the blank filler, has no icon).
        {"meeting.png", {"system-users", {}}},
        {"gongzi.png", {"accessories-calculator", {}}},
        {"attendanceQuery.png", {"appointment-soon", {}}},
        {"TrainingRecords.png", {"accessories-dictionary", {}}},
        {"quyang.png", {"applications-science", {}}},
        {"zhanban.png", {"package-x-generic", {}}},
        {"check_query_a.png", {"x-office-calendar", {}}},
        {"jiaban.png", {"appointment-new", {}}},
        {"chuqin.png", {"task-due", {}}},
        {"qingjia.png", {"user-away", {}}},
        {"chuchai.png", {"mark-location", {}}},
        {"chuchaiyanqi.png", {"task-past-due", {}}},
        {"employee.png", {"avatar-default", {}}},
        {"tongxunlu.png", {"x-office-address-book", {}}},
        {"paiche.png", {"go-jump", {}}},
        {"dingpiao.png", {"bookmark-new", {}}},
        {"guizhangzhidu.png", {"x-office-document", {}}},
        {"songdian2.png", {"ac-adapter", {}}},
        // The older home screen's tiles and headings.
        {"address_book_a.png", {"accessories-calculator", {}}},
        {"notice_a.png", {"dialog-information", {}}},
        {"notice_a", {"dialog-information", {}}},
        {"check_amend_a.png", {"user-away", {}}},
        {"check_a.png", {"dialog-question", {}}},
        {"leave_apply_a.png", {"appointment-new", {}}},
        {"check_report_a.png", {"mark-location", {}}},
        {"intelligent_schedule_a.png", {"task-due", {}}},
        {"changyong2", {"starred", {}}},
    };
    return rows;
}

} // namespace

QPixmap appImage(const QString& imageName, int size, const QColor& tint)
{
    const auto it = table().constFind(imageName);
    if (it == table().constEnd())
        return {};
    return ui::IconSet::pixmap(it->icon, size, tint.isValid() ? tint : it->tint);
}

bool hasAppImage(const QString& imageName)
{
    const auto it = table().constFind(imageName);
    return it != table().constEnd() && ui::IconSet::has(it->icon);
}

QStringList appImageNames()
{
    return table().keys();
}

QPixmap appImageOrDrawn(const QString& imageName, int size, const QColor& tint,
                        const std::function<void(QPainter&)>& draw)
{
    // An icon the theme names but draws empty counts as missing.
    if (hasAppImage(imageName)) {
        const QPixmap themed = appImage(imageName, size, tint);
        const QImage pixels = themed.toImage();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (qAlpha(pixels.pixel(x, y)) > 0)
                    return themed;
    }
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 26.0, size / 26.0);
    painter.setPen(QPen(tint, 2));
    draw(painter);
    return image;
}

QPixmap cameraButtonImage()
{
    return appImageOrDrawn(QStringLiteral("xiangji2.png"), 26, colors::link, [](QPainter& p) {
        p.drawRoundedRect(QRectF(2, 7, 22, 15), 3, 3);
        p.drawRect(QRectF(9, 4, 8, 3));
        p.drawEllipse(QPointF(13, 14.5), 4, 4);
    });
}

void installAppImages()
{
    // Named images have no size of their own: 48 pixels is enough for the layer to scale down
    // to any button or row picture without blur.
    ui::ImageView::setNamedImageFallback(
        [](const QString& name) { return appImage(name, 48).toImage(); });
}

} // namespace app
