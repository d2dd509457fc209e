#pragma once

#include "app/formlist/FormKindListViewController.h"
#include "app/gongwupaiche/PaicheData.h"

namespace app {

// The form screen that shows a vehicle form; it takes the listed record as its
// `paichedetailmodel`.
inline const QString kPaicheFormScreen = QStringLiteral("PaicheShenqingViewController");

// The vehicle kind as its lists see it.
const FormKind<PaicheData>& paicheKind();

using PaicheListViewController = FormKindListViewController<PaicheData>;

// The four lists load when their views load and on a pull; a failed load keeps the rows on
// screen and says nothing (code 9 aside). The returned list reads its void target after every
// load.

// "签核中".
class DaishenpiViewController : public PaicheListViewController {
    Q_OBJECT
public:
    explicit DaishenpiViewController(QObject* parent = nullptr);
};

// "已归档".
class YihezhunViewController : public PaicheListViewController {
    Q_OBJECT
public:
    explicit YihezhunViewController(QObject* parent = nullptr);
};

// "已退回", with voiding.
class BohuiViewController : public PaicheListViewController {
    Q_OBJECT
public:
    explicit BohuiViewController(QObject* parent = nullptr);
};

// "我的派车".
class MypaicheViewController : public PaicheListViewController {
    Q_OBJECT
public:
    explicit MypaicheViewController(QObject* parent = nullptr);
};

} // namespace app
