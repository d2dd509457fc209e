#pragma once

#include "app/formlist/FormKindListViewController.h"
#include "app/qingjiadan/QingjiaData.h"

namespace app {

// The form screen that shows a leave form; it takes the listed record as its
// `qingjiadetailmodel`.
inline const QString kQingjiaFormScreen = QStringLiteral("QingjiaShenqingViewController");

// The leave kind as its lists see it.
const FormKind<QingjiaData>& qingjiaKind();

using QingjiaListViewController = FormKindListViewController<QingjiaData>;

// "签核中": loads each time it appears.
class DaishenpiQJViewController : public QingjiaListViewController {
    Q_OBJECT
public:
    explicit DaishenpiQJViewController(QObject* parent = nullptr);
};

// "已归档".
class YihezhunQJViewController : public QingjiaListViewController {
    Q_OBJECT
public:
    explicit YihezhunQJViewController(QObject* parent = nullptr);
};

// "已退回", with voiding.
class BohuiQJViewController : public QingjiaListViewController {
    Q_OBJECT
public:
    explicit BohuiQJViewController(QObject* parent = nullptr);
};

// "我的请假".
class MyQJViewController : public QingjiaListViewController {
    Q_OBJECT
public:
    explicit MyQJViewController(QObject* parent = nullptr);
};

} // namespace app
