#pragma once

#include "app/formlist/FormPagerViewController.h"

namespace app {

// "出差延期单": the applicant's trip-extension forms in four tabs, and "填单" for a new one.
class ChuchaiyanqiViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit ChuchaiyanqiViewController(QObject* parent = nullptr);
};

} // namespace app
