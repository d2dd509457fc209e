/*
 * Defines the ticket form kind that the four ticket lists share, and builds each list controller
 * from it. dingpiaoKind supplies the list path, the fetch function, the form screen name and a
 * per-record key taken from frmno. Each constructor passes that kind to formListSetup together
 * with its cell type, list key, refresh policy and the shared failure policy.
 */
#include "app/ticket/DingpiaoLists.h"

#include "app/ticket/DingpiaoCells.h"

namespace app {

const FormKind<DingpiaoData>& dingpiaoKind()
{
    // A function-local static, so every list gets the same instance, built on the first call.
    static const FormKind<DingpiaoData> kind{
        kDingpiaoListPath,
        fetchDingpiaoListOfSession,
        kDingpiaoFormScreen,
        [](const DingpiaoData& record) { return record.frmno; },
    };
    return kind;
}

namespace {

// All four lists use this one failure policy; only the returned list also uses the void read
// below.
constexpr auto kDingpiaoFailure = ListFailure::clearsRowsAndToasts;
constexpr auto kDingpiaoVoidRead = VoidTargetRead::afterSuccessfulLoad;

} // namespace

// The pending list is the only one that reloads each time it appears; the other three load once.
DaishenpiDPViewController::DaishenpiDPViewController(QObject* parent)
    : DingpiaoListViewController(formListSetup<DingpiaoCell>(dingpiaoKind(), FormListKey::pending, 150,
                                                           ListRefresh::onEveryAppearance, kDingpiaoFailure),
                                parent)
{
}

YihezhunDPViewController::YihezhunDPViewController(QObject* parent)
    : DingpiaoListViewController(formListSetup<DingpiaoCellOther>(dingpiaoKind(), FormListKey::archived, 120,
                                                                ListRefresh::onceWhenLoaded, kDingpiaoFailure),
                                parent)
{
}

// The only list that passes the void-target read as well.
BohuiDPViewController::BohuiDPViewController(QObject* parent)
    : DingpiaoListViewController(formListSetup<DingpiaoCellBH>(dingpiaoKind(), FormListKey::returned, 150,
                                                             ListRefresh::onceWhenLoaded, kDingpiaoFailure,
                                                             kDingpiaoVoidRead),
                                parent)
{
}

MyDPViewController::MyDPViewController(QObject* parent)
    : DingpiaoListViewController(formListSetup<DingpiaoCellOther>(dingpiaoKind(), FormListKey::mine, 120,
                                                                ListRefresh::onceWhenLoaded, kDingpiaoFailure),
                                parent)
{
}

} // namespace app
