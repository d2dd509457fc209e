/*
 * The pallet list screen: the base RecordList, built from palletListStyle and requestPalletList,
 * loads ZhanbanData records and shows them in ZhanbanCell rows. This class adds only the
 * navigation bar and the two ways into ZhanbanShenqingViewController: the "填单" button pushes an
 * empty form, and a tapped row pushes the form in detail mode with a copy of that row's record.
 */
#include "app/zhanbanguanli/ZhanbanSendViewController.h"

#include "app/zhanbanguanli/ZhanbanCell.h"
#include "app/zhanbanguanli/ZhanbanRequests.h"
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Theme.h"

namespace app {

namespace {

// Passed to the base constructor. Its cellIdentifier is CellID, and its row height comes from
// ZhanbanCell, so the list's cell name and size follow the cell class.
RecordListStyle palletListStyle()
{
    RecordListStyle style;
    style.cellIdentifier = ZhanbanSendViewController::CellID;
    style.rowHeight = ZhanbanCell::rowHeight;
    style.refresh = ListRefresh::whenLoadedAndWhileEmpty;
    style.failure = ListFailure::clearsRowsAndToasts;
    style.tableAtNavyh = true;
    return style;
}

} // namespace

ZhanbanSendViewController::ZhanbanSendViewController(QObject* parent)
    : RecordList(palletListStyle(), recordSource<ZhanbanData, ZhanbanCell>(requestPalletList), parent)
{
}

ZhanbanSendViewController::~ZhanbanSendViewController() = default;

ui::Button* ZhanbanSendViewController::rightBarButton()
{
    // The button is built on first use. Because the QPointer turns null if the button is
    // destroyed, a later call builds a new one instead of returning a dangling pointer.
    if (!m_rightBarButton) {
        m_rightBarButton = new ui::Button;
        m_rightBarButton->resize(50, 30);
        m_rightBarButton->setTitle(QStringLiteral("填单"));
        m_rightBarButton->setTitleColor(ui::Theme::tintColor());
        m_rightBarButton->addTarget(this, &ZhanbanSendViewController::rightBarButtonClick);
    }
    return m_rightBarButton;
}

void ZhanbanSendViewController::viewDidLoad()
{
    setTitle(QStringLiteral("栈板管理"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    navigationItem().setRightItem(rightBarButton());
    // The bar items are already in place when the base load runs.
    RecordList::viewDidLoad();
}

void ZhanbanSendViewController::rightBarButtonClick()
{
    // Without a navigation controller there is nowhere to push, so the tap does nothing and no
    // form is created.
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto* form = new ZhanbanShenqingViewController;
    form->navigationItem().setBackItemTitle(QStringLiteral("返回"));
    navigation->push(form);
}

void ZhanbanSendViewController::rowSelected(int row)
{
    // Nothing is pushed when there is no navigation controller or when recordAt gives no record
    // for the row.
    ui::NavigationController* navigation = navigationController();
    const ZhanbanData* record = recordAt(row);
    if (!navigation || !record)
        return;
    auto* form = new ZhanbanShenqingViewController;
    // The form type and the record are both set before the push, because the form's viewDidLoad
    // reads both.
    form->setFormType(ZhanbanShenqingViewController::FormType::detail);
    form->setZhanbandetailmodel(*record);
    navigation->push(form);
}

} // namespace app
