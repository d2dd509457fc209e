#pragma once

#include "app/formlist/FormPagerViewController.h"

namespace app {

// The home screen of travel-ticket forms: "签核中", "已归档", "已退回" and "我的订票", and "填单",
// which opens a new ticket form.
class DingpiaoViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit DingpiaoViewController(QObject* parent = nullptr);
};

} // namespace app
