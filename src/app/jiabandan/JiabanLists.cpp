/*
 * Describes the overtime form kind once and builds its four list screens from it. The screens
 * differ only in list key, row cell, row height and when they reload. jiabanList gives all four
 * the same failure handling and the same timing for reading the void target.
 */
#include "app/jiabandan/JiabanLists.h"

#include "app/jiabandan/JiabanCells.h"

namespace app {

const FormKind<JiabanData>& jiabanKind()
{
    // A function-local static, so every list shares one kind, built on the first call; the last
    // entry reads a record's form number.
    static const FormKind<JiabanData> kind{
        kJiabanListPath,
        fetchJiabanList,
        kJiabanFormScreen,
        [](const JiabanData& record) { return record.frmno; },
    };
    return kind;
}

namespace {

// A failed load empties the list and says why; the void target is read after a successful load.
template <class Cell>
FormListSetup<JiabanData> jiabanList(FormListKey key, double rowHeight, ListRefresh refresh)
{
    return formListSetup<Cell>(jiabanKind(), key, rowHeight, refresh, ListFailure::clearsRowsAndToasts,
                               VoidTargetRead::afterSuccessfulLoad);
}

} // namespace

DaishenpiJBViewController::DaishenpiJBViewController(QObject* parent)
    : JiabanListViewController(jiabanList<JiabanCell>(FormListKey::pending, 120, ListRefresh::onEveryAppearance),
                               parent)
{
}

YihezhunJBViewController::YihezhunJBViewController(QObject* parent)
    : JiabanListViewController(jiabanList<JiabanCellOther>(FormListKey::archived, 92, ListRefresh::onceWhenLoaded),
                               parent)
{
}

BohuiJBViewController::BohuiJBViewController(QObject* parent)
    : JiabanListViewController(jiabanList<JiabanCellBH>(FormListKey::returned, 122, ListRefresh::onceWhenLoaded),
                               parent)
{
}

MyJBViewController::MyJBViewController(QObject* parent)
    : JiabanListViewController(jiabanList<JiabanCellOther>(FormListKey::mine, 92, ListRefresh::onceWhenLoaded),
                               parent)
{
}

} // namespace app
