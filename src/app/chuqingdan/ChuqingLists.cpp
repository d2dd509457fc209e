/*
 * Defines the attendance form kind once and builds the four list screens from it. The lists differ
 * in their row class, list key, row height, when they reload, and, for the returned list, when the
 * void target is read. All four share one failure behaviour: the rows are emptied and a toast says
 * why.
 */
#include "app/chuqingdan/ChuqingLists.h"

#include "app/chuqingdan/ChuqingCells.h"

namespace app {

const FormKind<ChuqingData>& chuqingKind()
{
    // A function-local static, built on the first call and shared by all four lists. The last
    // entry reads a record's form number, which may be absent.
    static const FormKind<ChuqingData> kind{
        kChuqingListPath,
        fetchChuqingList,
        kChuqingFormScreen,
        [](const ChuqingData& record) { return record.frmno; },
    };
    return kind;
}

namespace {

constexpr auto kChuqingFailure = ListFailure::clearsRowsAndToasts;
constexpr auto kChuqingVoidRead = VoidTargetRead::afterSuccessfulLoad;

} // namespace

DaishenpiCQViewController::DaishenpiCQViewController(QObject* parent)
    : ChuqingListViewController(formListSetup<ChuqingCell>(chuqingKind(), FormListKey::pending, 120,
                                                           ListRefresh::onEveryAppearance, kChuqingFailure),
                                parent)
{
}

YihezhunCQViewController::YihezhunCQViewController(QObject* parent)
    : ChuqingListViewController(formListSetup<ChuqingCellOther>(chuqingKind(), FormListKey::archived, 92,
                                                                ListRefresh::onceWhenLoaded, kChuqingFailure),
                                parent)
{
}

BohuiCQViewController::BohuiCQViewController(QObject* parent)
    : ChuqingListViewController(formListSetup<ChuqingCellBH>(chuqingKind(), FormListKey::returned, 122,
                                                             ListRefresh::onceWhenLoaded, kChuqingFailure,
                                                             kChuqingVoidRead),
                                parent)
{
}

MyCQViewController::MyCQViewController(QObject* parent)
    : ChuqingListViewController(formListSetup<ChuqingCellOther>(chuqingKind(), FormListKey::mine, 92,
                                                                ListRefresh::onceWhenLoaded, kChuqingFailure),
                                parent)
{
}

} // namespace app
