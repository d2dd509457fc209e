#include <QApplication>
#include <QLabel>

#include "platform/foundation/DeviceInfo.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("oa-client %1").arg(platform::AppInfo::shortVersion()));
    label.resize(375, 812);
    label.show();
    return app.exec();
}
