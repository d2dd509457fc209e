/*
 * Builds the four trip-extension list screens from one shared FormKind, which carries the list
 * path, the fetch function, the form screen to open and the frmno that identifies a record. Each
 * controller passes a kind, a list key, a cell class and a row height to formListSetup, together
 * with the same refresh and failure policies. The pending list uses a copy of the kind whose fetch
 * also delivers rows read from a package JSON file. The returned list also reads its void target
 * after each successful load.
 */
#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"

#include "app/chucaiyanqidan/ChuchaiyanqiCells.h"
#include "app/core/DecodeModel.h"

#include <QFile>

namespace app {

const FormKind<ChuchaiyanqiData>& chuchaiyanqiKind()
{
    // This is a function-local static, so it is built once on the first call and then shared.
    // pendingKind copies it rather than changing it.
    static const FormKind<ChuchaiyanqiData> kind{
        kChuchaiyanqiListPath,
        fetchChuchaiyanqiList,
        kChuchaiyanqiFormScreen,
        [](const ChuchaiyanqiData& record) { return record.frmno; },
    };
    return kind;
}

std::optional<std::vector<ChuchaiyanqiData>> chuchaiPackageRows(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields no rows at all rather than an empty list, so the pending
    // list shows nothing before the reply arrives.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The third argument makes the parse report bad JSON without throwing, and decodeModelList
    // then decides whether anything decodes.
    const Json value = Json::parse(file.readAll().toStdString(), nullptr, false);
    return decodeModelList<ChuchaiyanqiData>(value);
}

namespace {

constexpr auto kCcyqRefresh = ListRefresh::onEveryAppearance;
constexpr auto kCcyqFailure = ListFailure::clearsRowsAndToasts;

// The pending list's load: the request first, then the package file's rows at once, which the
// reply then replaces (or a failure empties).
FormKind<ChuchaiyanqiData> pendingKind()
{
    FormKind<ChuchaiyanqiData> kind = chuchaiyanqiKind();
    // `success` is copied into the request rather than moved, because it is called again below for
    // the file's rows. The request is started before the file is read, so the file's rows appear
    // first and the later reply replaces them.
    kind.fetchList = [](const QString& key, auto success, Failure failure) {
        fetchChuchaiyanqiList(key, success, std::move(failure));
        if (auto rows = chuchaiPackageRows(DaishenpiCCYQViewController::packageFile()))
            success(*rows);
    };
    return kind;
}

} // namespace

QString& DaishenpiCCYQViewController::packageFile()
{
    // The path is a mutable static returned by reference, so an assignment to it takes effect on
    // the next pending load.
    static QString path = QStringLiteral(":/chucaiyanqidan/chuchai.json");
    return path;
}

// The pending and returned lists use a height of 150 for their extra next-signer line or void
// button; the archived list and "mine" use 122.
DaishenpiCCYQViewController::DaishenpiCCYQViewController(QObject* parent)
    : ChuchaiyanqiListViewController(
          formListSetup<ChuchaiyanqiCell>(pendingKind(), FormListKey::pending, 150, kCcyqRefresh, kCcyqFailure), parent)
{
}

YihezhunCCYQViewController::YihezhunCCYQViewController(QObject* parent)
    : ChuchaiyanqiListViewController(formListSetup<ChuchaiyanqiCellOther>(chuchaiyanqiKind(), FormListKey::archived,
                                                                          122, kCcyqRefresh, kCcyqFailure),
                                     parent)
{
}

BohuiCCYQViewController::BohuiCCYQViewController(QObject* parent)
    : ChuchaiyanqiListViewController(formListSetup<ChuchaiyanqiCellBH>(chuchaiyanqiKind(), FormListKey::returned, 150,
                                                                       kCcyqRefresh, kCcyqFailure,
                                                                       VoidTargetRead::afterSuccessfulLoad),
                                     parent)
{
}

MyCCYQViewController::MyCCYQViewController(QObject* parent)
    : ChuchaiyanqiListViewController(formListSetup<ChuchaiyanqiCellOther>(chuchaiyanqiKind(), FormListKey::mine, 122,
                                                                          kCcyqRefresh, kCcyqFailure),
                                     parent)
{
}

} // namespace app
