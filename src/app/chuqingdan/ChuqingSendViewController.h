#pragma once

#include "app/formlist/FormPagerViewController.h"

namespace app {

// The home screen of attendance forms: "签核中", "已归档", "已退回" and "我的出勤", and "填单",
// which opens a new attendance form.
class ChuqingSendViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit ChuqingSendViewController(QObject* parent = nullptr);
};

} // namespace app
