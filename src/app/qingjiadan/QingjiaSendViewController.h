#pragma once

#include "app/formlist/FormPagerViewController.h"

namespace app {

// The home screen of leave: "签核中", "已归档", "已退回" and "我的请假", and "填单", which asks
// for a leave form ("请假单", formmain "0") or an official-outing form ("公出单", "1").
class QingjiaSendViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit QingjiaSendViewController(QObject* parent = nullptr);
};

} // namespace app
