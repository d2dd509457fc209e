#pragma once

#include "app/chuchaidan/ChuchaiData.h"
#include "app/formlist/FormKindListViewController.h"

namespace app {

// The form screen that shows a trip form; it takes the listed record as its `chuchaidetailmodel`.
inline const QString kChuchaiFormScreen = QStringLiteral("ChuchaiSendViewController");

// The trip kind as its lists see it.
const FormKind<ChuchaiData>& chuchaiKind();

using ChuchaiListViewController = FormKindListViewController<ChuchaiData>;

// The four lists load each time they appear (a tab switch counts) and on a pull; a failed load
// empties the list and says why.

// "签核中".
class DaishenpiCCViewController : public ChuchaiListViewController {
    Q_OBJECT
public:
    explicit DaishenpiCCViewController(QObject* parent = nullptr);
};

// "已归档".
class YihezhunCCViewController : public ChuchaiListViewController {
    Q_OBJECT
public:
    explicit YihezhunCCViewController(QObject* parent = nullptr);
};

// "已退回", with voiding; the void target is read after each successful load.
class BohuiCCViewController : public ChuchaiListViewController {
    Q_OBJECT
public:
    explicit BohuiCCViewController(QObject* parent = nullptr);
};

// "我的出差".
class MyCCViewController : public ChuchaiListViewController {
    Q_OBJECT
public:
    explicit MyCCViewController(QObject* parent = nullptr);
};

} // namespace app
