#pragma once

#include "app/ticket/DingpiaoData.h"
#include "app/formlist/FormKindListViewController.h"

namespace app {

// The ticket form screen, which takes a listed record for detail mode.
inline const QString kDingpiaoFormScreen = QStringLiteral("DingpiaoSendViewController");

// The ticket kind as its lists see it.
const FormKind<DingpiaoData>& dingpiaoKind();

using DingpiaoListViewController = FormKindListViewController<DingpiaoData>;

// The four lists: a failed load empties the rows and says why.
// "签核中": loads each time it appears.
class DaishenpiDPViewController : public DingpiaoListViewController {
    Q_OBJECT
public:
    explicit DaishenpiDPViewController(QObject* parent = nullptr);
};

// "已归档".
class YihezhunDPViewController : public DingpiaoListViewController {
    Q_OBJECT
public:
    explicit YihezhunDPViewController(QObject* parent = nullptr);
};

// "已退回", with voiding; the void target is read after each successful load.
class BohuiDPViewController : public DingpiaoListViewController {
    Q_OBJECT
public:
    explicit BohuiDPViewController(QObject* parent = nullptr);
};

// "我的订票".
class MyDPViewController : public DingpiaoListViewController {
    Q_OBJECT
public:
    explicit MyDPViewController(QObject* parent = nullptr);
};

} // namespace app
