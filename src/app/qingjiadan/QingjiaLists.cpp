#include "app/qingjiadan/QingjiaLists.h"

#include "app/qingjiadan/QingjiaCells.h"

namespace app {

const FormKind<QingjiaData>& qingjiaKind()
{
    static const FormKind<QingjiaData> kind{
        kQingjiaListPath,
        fetchQingjiaList,
        kQingjiaFormScreen,
        [](const QingjiaData& record) { return record.frmno; },
    };
    return kind;
}

namespace {

template <class Cell>
FormListSetup<QingjiaData> qingjiaList(FormListKey key, double rowHeight, FormListRefresh refresh)
{
    FormListStyle style;
    style.key = key;
    style.cellIdentifier = QString::fromLatin1(Cell::staticMetaObject.className()).section(u':', -1);
    style.rowHeight = rowHeight;
    style.refresh = refresh;
    return {style, qingjiaKind(), [] { return new Cell; },
            [](FormListCell& cell, const QingjiaData& record) {
                static_cast<QingjiaCell&>(cell).setQingjiaModel(record);
            }};
}

} // namespace

DaishenpiQJViewController::DaishenpiQJViewController(QObject* parent)
    : QingjiaListViewController(
          qingjiaList<DaishenpiQJCell>(FormListKey::pending, 120, FormListRefresh::onEveryAppearance), parent)
{
}

YihezhunQJViewController::YihezhunQJViewController(QObject* parent)
    : QingjiaListViewController(
          qingjiaList<YihezhunQJCell>(FormListKey::archived, 92, FormListRefresh::onceWhenLoaded), parent)
{
}

BohuiQJViewController::BohuiQJViewController(QObject* parent)
    : QingjiaListViewController(
          qingjiaList<BohuiQJCell>(FormListKey::returned, 122, FormListRefresh::onceWhenLoaded), parent)
{
}

MyQJViewController::MyQJViewController(QObject* parent)
    : QingjiaListViewController(qingjiaList<MyQJCell>(FormListKey::mine, 92, FormListRefresh::onceWhenLoaded),
                                parent)
{
}

} // namespace app
