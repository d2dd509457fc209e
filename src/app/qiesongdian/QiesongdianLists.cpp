/*
 * Builds the duty person's cut and restore lists and the tabbed screen that holds them. Each list
 * fetches its forms using its form kind as the key and turns a row tap into an action sheet. The
 * chosen choice opens the review screen or the scan screen from the main storyboard and hands over
 * the kind and the captured record through QiesongdianRecordScreen. The pager's scan button opens
 * the code check screen through the same lookup.
 */
#include "app/qiesongdian/QiesongdianLists.h"

#include "app/core/GlobalConstants.h"
#include "app/qiesongdian/QiesongdianCell.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace app {

namespace {

RecordListStyle powerListStyle()
{
    RecordListStyle style;
    style.cellIdentifier = QiesongdianListViewController::CellID;
    // Rows take the cell's fixed height, which the cell's four lines and bottom rule fit inside.
    style.rowHeight = QiesongdianCell::rowHeight;
    style.refresh = ListRefresh::onEveryAppearance;
    style.failure = ListFailure::clearsRowsAndToasts;
    return style;
}

RecordSource<QiesongdianData> powerListSource(const QString& key)
{
    // The key is captured by value, so every reload posts the form kind the list was built with.
    return recordSource<QiesongdianData, QiesongdianCell>(
        [key](ListSuccess<QiesongdianData> success, Failure failure) {
            fetchQiesongdianList(key, std::move(success), std::move(failure));
        });
}

// Opens a screen registered under `identifier` from `from`, or logs that none is.
ui::ViewController* pushRegistered(ui::ViewController* from, const QString& identifier)
{
    // Without a navigation controller nothing is looked up or logged, and the caller gets null.
    ui::NavigationController* navigation = from->navigationController();
    if (!navigation)
        return nullptr;
    // Checking contains first turns an unknown identifier into a logged warning and a null result.
    if (!mainStoryboard().contains(identifier)) {
        platform::log::warning(QStringLiteral("no screen registered as \"%1\"").arg(identifier));
        return nullptr;
    }
    // The screen is only created here; callers configure it and push it themselves.
    return mainStoryboard().instantiate(identifier);
}

} // namespace

QiesongdianListViewController::QiesongdianListViewController(const QString& key, QString viewTitle,
                                                             QString editTitle, QObject* parent)
    : RecordList(powerListStyle(), powerListSource(key), parent)
    , m_key(key)
    , m_viewTitle(std::move(viewTitle))
    , m_editTitle(std::move(editTitle))
{
}

void QiesongdianListViewController::rowSelected(int row)
{
    const QiesongdianData* shown = recordAt(row);
    // When recordAt gives no record, the tap does nothing and no sheet appears.
    if (!shown)
        return;
    // The choice acts on this record even if a reload replaces the rows meanwhile.
    const QiesongdianData record = *shown;
    auto* sheet = new ui::AlertController(QStringLiteral("请选择查看或者编辑"), QString(),
                                          ui::AlertController::Style::ActionSheet);
    sheet->addAction(m_viewTitle, ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this, record] { viewForm(record); }));
    sheet->addAction(m_editTitle, ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this, record] { editForm(record); }));
    sheet->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    present(sheet);
}

void QiesongdianListViewController::viewForm(const QiesongdianData& record)
{
    openFormScreen(ReviewScreen, record);
}

void QiesongdianListViewController::editForm(const QiesongdianData& record)
{
    openFormScreen(EquipmentScanScreen, record);
}

void QiesongdianListViewController::openFormScreen(const QString& identifier, const QiesongdianData& record)
{
    ui::ViewController* screen = pushRegistered(this, identifier);
    if (!screen)
        return;
    // A screen that does not take a form record is still pushed, only without the form kind and
    // the record.
    if (auto* taker = dynamic_cast<QiesongdianRecordScreen*>(screen))
        taker->setQiesongdianForm(m_key, record);
    // The navigation controller exists here, since pushRegistered returns a screen only after
    // finding one.
    navigationController()->push(screen, true);
}

QiedianViewController::QiedianViewController(QObject* parent)
    : QiesongdianListViewController(kCutFormKey, QStringLiteral("查看切电单"), QStringLiteral("编辑切电单"), parent)
{
}

SongdianViewController::SongdianViewController(QObject* parent)
    : QiesongdianListViewController(kRestoreFormKey, QStringLiteral("查看送电单"), QStringLiteral("编辑送电单"),
                                    parent)
{
}

QieSongdianViewController::QieSongdianViewController(QObject* parent)
    : FormPagerViewController(
          {QStringLiteral("切送电"),
           {QStringLiteral("切电承办"), QStringLiteral("送电承办")},
           [] { return std::vector<ui::ViewController*>{new QiedianViewController, new SongdianViewController}; },
           PagerButton{QStringLiteral("扫码"),
                       [](FormPagerViewController& pager) {
                           // The check screen receives no form data; a null lookup leaves the
                           // pager where it is.
                           if (ui::ViewController* check = pushRegistered(&pager, CodeCheckScreen))
                               pager.navigationController()->push(check, true);
                       }}},
          parent)
{
}

} // namespace app
