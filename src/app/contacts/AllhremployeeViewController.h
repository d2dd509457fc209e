#pragma once

#include "app/contacts/DirectoryViewController.h"

namespace app {

// The address book of the frequent-agent list: "/main/allHRnEmployee", 300 s, the frequent-agent
// list, and "选择" with "更新数据" in every mode.
class AllhremployeeViewController : public DirectoryViewController {
    Q_OBJECT
public:
    explicit AllhremployeeViewController(QObject* parent = nullptr);

    // Read from the screen's bounds at creation; the layout's width and height.
    const double screenWidth;
    const double screenHeight;
};

} // namespace app
