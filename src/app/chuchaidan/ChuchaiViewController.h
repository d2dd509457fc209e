#pragma once

#include "app/formlist/FormPagerViewController.h"

namespace app {

// The home screen of business trips (出差单): "签核中", "已归档", "已退回" and "我的出差", and
// "填单", which opens a new trip form at once.
class ChuchaiViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit ChuchaiViewController(QObject* parent = nullptr);
};

} // namespace app
