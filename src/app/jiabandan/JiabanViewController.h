#pragma once

#include "app/formlist/FormPagerViewController.h"

namespace app {

// The home screen of overtime (加班单): "签核中", "已归档", "已退回" and "我的加班", and "填单",
// which asks for an application ("加班申请单", formmain "0") or a daily report ("加班日报表", "1").
class JiabanViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit JiabanViewController(QObject* parent = nullptr);
};

} // namespace app
