#pragma once

#include "app/chuqingdan/ChuqingData.h"
#include "app/formlist/FormKindListViewController.h"

namespace app {

// The attendance form screen, which takes a listed record for detail mode.
inline const QString kChuqingFormScreen = QStringLiteral("ChuqingShenqingViewController");

// The attendance kind as its lists see it.
const FormKind<ChuqingData>& chuqingKind();

using ChuqingListViewController = FormKindListViewController<ChuqingData>;

// The four lists: a failed load empties the rows and says why.
// "签核中": loads each time it appears.
class DaishenpiCQViewController : public ChuqingListViewController {
    Q_OBJECT
public:
    explicit DaishenpiCQViewController(QObject* parent = nullptr);
};

// "已归档".
class YihezhunCQViewController : public ChuqingListViewController {
    Q_OBJECT
public:
    explicit YihezhunCQViewController(QObject* parent = nullptr);
};

// "已退回", with voiding; the void target is read after each successful load.
class BohuiCQViewController : public ChuqingListViewController {
    Q_OBJECT
public:
    explicit BohuiCQViewController(QObject* parent = nullptr);
};

// "我的出勤".
class MyCQViewController : public ChuqingListViewController {
    Q_OBJECT
public:
    explicit MyCQViewController(QObject* parent = nullptr);
};

} // namespace app
