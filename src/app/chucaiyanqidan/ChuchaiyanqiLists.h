#pragma once

#include "app/chucaiyanqidan/ChuchaiyanqiData.h"
#include "app/formlist/FormKindListViewController.h"

namespace app {

// The trip-extension form screen, which takes a listed record for detail mode.
inline const QString kChuchaiyanqiFormScreen = QStringLiteral("ChuchaiyanqiSendViewController");

// The trip-extension kind as its lists see it.
const FormKind<ChuchaiyanqiData>& chuchaiyanqiKind();

using ChuchaiyanqiListViewController = FormKindListViewController<ChuchaiyanqiData>;

// The rows of the package's file of pending extension forms (a JSON array of listed records);
// none when the file is missing or does not decode. No such file ships with the program.
std::optional<std::vector<ChuchaiyanqiData>> chuchaiPackageRows(const QString& path);

// The four lists load each time they appear (a tab switch counts) and on a pull; a failed load
// empties the rows and says why.
// "签核中": also shows the package file's rows, when there are any, until the reply arrives.
class DaishenpiCCYQViewController : public ChuchaiyanqiListViewController {
    Q_OBJECT
public:
    explicit DaishenpiCCYQViewController(QObject* parent = nullptr);
    // Where the package file is looked up (tests point it at a fixture).
    static QString& packageFile();
};

// "已归档".
class YihezhunCCYQViewController : public ChuchaiyanqiListViewController {
    Q_OBJECT
public:
    explicit YihezhunCCYQViewController(QObject* parent = nullptr);
};

// "已退回", with voiding; the void target is read after each successful load.
class BohuiCCYQViewController : public ChuchaiyanqiListViewController {
    Q_OBJECT
public:
    explicit BohuiCCYQViewController(QObject* parent = nullptr);
};

// "我的出差延期".
class MyCCYQViewController : public ChuchaiyanqiListViewController {
    Q_OBJECT
public:
    explicit MyCCYQViewController(QObject* parent = nullptr);
};

} // namespace app
