#pragma once

#include "app/formlist/FormKindListViewController.h"
#include "app/jiabandan/JiabanData.h"

namespace app {

// The form screen that shows an overtime form; it takes the listed record as its
// `jiabandetailmodel`.
inline const QString kJiabanFormScreen = QStringLiteral("JiabanSendViewController");

// The overtime kind as its lists see it.
const FormKind<JiabanData>& jiabanKind();

using JiabanListViewController = FormKindListViewController<JiabanData>;

// "签核中": loads each time it appears.
class DaishenpiJBViewController : public JiabanListViewController {
    Q_OBJECT
public:
    explicit DaishenpiJBViewController(QObject* parent = nullptr);
};

// "已归档".
class YihezhunJBViewController : public JiabanListViewController {
    Q_OBJECT
public:
    explicit YihezhunJBViewController(QObject* parent = nullptr);
};

// "已退回", with voiding.
class BohuiJBViewController : public JiabanListViewController {
    Q_OBJECT
public:
    explicit BohuiJBViewController(QObject* parent = nullptr);
};

// "我的加班".
class MyJBViewController : public JiabanListViewController {
    Q_OBJECT
public:
    explicit MyJBViewController(QObject* parent = nullptr);
};

} // namespace app
