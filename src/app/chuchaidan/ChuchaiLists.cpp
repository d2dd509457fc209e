/*
 * Defines the trip kind once and builds the four trip lists from it, each with its own cell class,
 * list key and row height. All four share the same reload, failure and void-reading policies.
 */
#include "app/chuchaidan/ChuchaiLists.h"

#include "app/chuchaidan/ChuchaiCells.h"

namespace app {

const FormKind<ChuchaiData>& chuchaiKind()
{
    // A function-local static, built on first use and shared by every list; the lambda gives the
    // kind a record's frmno.
    static const FormKind<ChuchaiData> kind{
        kChuchaiListPath,
        fetchChuchaiList,
        kChuchaiFormScreen,
        [](const ChuchaiData& record) { return record.frmno; },
    };
    return kind;
}

namespace {

template <class Cell>
FormListSetup<ChuchaiData> chuchaiList(FormListKey key, double rowHeight)
{
    return formListSetup<Cell>(chuchaiKind(), key, rowHeight, ListRefresh::onEveryAppearance,
                               ListFailure::clearsRowsAndToasts, VoidTargetRead::afterSuccessfulLoad);
}

} // namespace

DaishenpiCCViewController::DaishenpiCCViewController(QObject* parent)
    : ChuchaiListViewController(chuchaiList<ChuchaiCell>(FormListKey::pending, 150), parent)
{
}

YihezhunCCViewController::YihezhunCCViewController(QObject* parent)
    : ChuchaiListViewController(chuchaiList<ChuchaiCellOther>(FormListKey::archived, 122), parent)
{
}

BohuiCCViewController::BohuiCCViewController(QObject* parent)
    : ChuchaiListViewController(chuchaiList<ChuchaiCellBH>(FormListKey::returned, 150), parent)
{
}

MyCCViewController::MyCCViewController(QObject* parent)
    : ChuchaiListViewController(chuchaiList<ChuchaiCellOther>(FormListKey::mine, 122), parent)
{
}

} // namespace app
