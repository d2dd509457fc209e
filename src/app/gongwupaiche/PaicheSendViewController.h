#pragma once

#include "app/formlist/FormPagerViewController.h"

namespace app {

// The home screen of the vehicle forms (公务派车): "签核中", "已归档", "已退回" and "我的派车", and
// "填单", which opens a new form at once.
class PaicheSendViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit PaicheSendViewController(QObject* parent = nullptr);
};

} // namespace app
