/*
 * Binds the leave data to the shared form-list machinery. One FormKind supplies the list path, the
 * fetch function, the form screen to open and each row's identifier, which is its frmno. The four
 * list controllers share that kind and differ only in cell type, list key, the numeric argument
 * and their refresh rule. Each keeps its rows without a message when a load fails.
 */
#include "app/qingjiadan/QingjiaLists.h"

#include "app/qingjiadan/QingjiaCells.h"

namespace app {

const FormKind<QingjiaData>& qingjiaKind()
{
    // A function-local static, built on first use and shared by all four lists.
    static const FormKind<QingjiaData> kind{
        kQingjiaListPath,
        fetchQingjiaList,
        kQingjiaFormScreen,
        [](const QingjiaData& record) { return record.frmno; },
    };
    return kind;
}

DaishenpiQJViewController::DaishenpiQJViewController(QObject* parent)
    : QingjiaListViewController(
          formListSetup<DaishenpiQJCell>(qingjiaKind(), FormListKey::pending, 120, ListRefresh::onEveryAppearance,
                                         ListFailure::keepsRowsSilently), parent)
{
}

YihezhunQJViewController::YihezhunQJViewController(QObject* parent)
    : QingjiaListViewController(
          formListSetup<YihezhunQJCell>(qingjiaKind(), FormListKey::archived, 92, ListRefresh::onceWhenLoaded,
                                        ListFailure::keepsRowsSilently), parent)
{
}

BohuiQJViewController::BohuiQJViewController(QObject* parent)
    : QingjiaListViewController(
          formListSetup<BohuiQJCell>(qingjiaKind(), FormListKey::returned, 122, ListRefresh::onceWhenLoaded,
                                     ListFailure::keepsRowsSilently), parent)
{
}

MyQJViewController::MyQJViewController(QObject* parent)
    : QingjiaListViewController(formListSetup<MyQJCell>(qingjiaKind(), FormListKey::mine, 92,
                                                        ListRefresh::onceWhenLoaded, ListFailure::keepsRowsSilently),
                                parent)
{
}

} // namespace app
