#include "app/formlist/FormListViewController.h"

#include "app/core/AppResponse.h"
#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Request.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormListCell.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <QPalette>

namespace app {

FormListViewController::FormListViewController(FormListStyle style, QObject* parent)
    : ui::ViewController(parent)
    , m_style(std::move(style))
    , m_navyh(ui::Screen::statusBarHeight() + 44)
{
}

FormListViewController::~FormListViewController() = default;

QWidget* FormListViewController::view1()
{
    if (!m_view1) {
        m_view1 = new QWidget(view());
        m_view1->setAutoFillBackground(true);
        QPalette palette = m_view1->palette();
        palette.setColor(QPalette::Window, colors::plainGray);
        m_view1->setPalette(palette);
    }
    return m_view1;
}

ui::TableView* FormListViewController::tableView()
{
    if (!m_tableView) {
        m_tableView = new ui::TableView(ui::TableView::Style::Plain, view());
        m_tableView->setDelegate(this);
        m_tableView->setDataSource(this);
        m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        m_tableView->registerCell(m_style.cellIdentifier, [this] { return makeCell(); });
        m_tableView->setRefreshControl(new ui::RefreshControl(platform::bound(this, [this] { loadList(); })));
    }
    return m_tableView;
}

void FormListViewController::viewDidLoad()
{
    view1()->setGeometry(0, 1, int(screenWidth()), 1);
    tableView()->setGeometry(0, 2, int(screenWidth()), int(screenHeight() - navBarHeight() - m_navyh));
    if (m_style.refresh == FormListRefresh::onceWhenLoaded)
        m_tableView->refreshControl()->beginRefreshing();
}

void FormListViewController::viewDidAppear()
{
    if (m_style.refresh == FormListRefresh::onEveryAppearance)
        tableView()->refreshControl()->beginRefreshing();
}

void FormListViewController::loadList()
{
    fetchRows(formListKeyText(m_style.key), platform::bound(this, [this] { listUpdated(); }));
}

void FormListViewController::listUpdated()
{
    tableView()->refreshControl()->endRefreshing();
    const bool remoteLogin = takeRemoteLoginFailure();
    const auto failure = lastFailure();
    if (failure && m_style.failure == FormListFailure::clearsRowsAndToasts)
        clearRows();
    m_tableView->reloadData();
    if (voids())
        loadVoidTarget();
    if (remoteLogin)
        showRemoteLoginAlert(this, 9, QString(), m_style.remoteLoginMessage);
    else if (failure && m_style.failure == FormListFailure::clearsRowsAndToasts)
        showToast(this, failure->second);
}

void FormListViewController::loadVoidTarget()
{
    requestFormEncoded(
        listPath(), HTTPMethod::post, {{"key", formListKeyText(FormListKey::returned).toStdString()}},
        platform::bound(this,
                        [this](const AppResponse& response) {
                            parseVoidTargetReply(
                                response, [](qint64, const QString&) {},
                                [this](const ZuofeiForm& target) { m_alldata = {target}; });
                        }),
        [](qint64, const QString&) {});
}

void FormListViewController::zuofeibuttonWithSender(ui::Button* sender)
{
    if (!sender || sender->tag() < 0 || sender->tag() >= rowCount())
        return;
    const std::optional<QString> formNumber = rowFormNumber(sender->tag());
    std::optional<ZuofeiForm> target;
    if (!m_alldata.empty())
        target = m_alldata.front();
    auto* alert = new ui::AlertController(QStringLiteral("确定作废此单吗？单号") + formNumber.value_or(QString()),
                                          QString(), ui::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this, formNumber, target] { voidConfirmed(formNumber, target); }));
    present(alert);
}

void FormListViewController::voidConfirmed(const std::optional<QString>& formNumber,
                                           const std::optional<ZuofeiForm>& capturedTarget)
{
    showLoadingToast(this);
    std::optional<ZuofeiForm> target = capturedTarget;
    if (!target && !m_alldata.empty())
        target = m_alldata.front();
    if (!target) {
        hideLoadingToast(this);
        showToast(this, kDecodeErrorMessage);
        loadVoidTarget();
        return;
    }
    requestVoidForm(
        *target, formNumber.value_or(QString()),
        platform::bound(this, [this, formNumber](const ZuofeiForm&) { voidSucceeded(formNumber); }),
        platform::bound(this, [this](qint64 code, const QString& message) {
            showRemoteLoginAlert(this, code, message, m_style.voidRemoteLoginMessage);
        }));
}

void FormListViewController::voidSucceeded(const std::optional<QString>& formNumber)
{
    hideLoadingToast(this);
    auto* alert = new ui::AlertController(QStringLiteral("提示"),
                                          formNumber.value_or(QString()) + QStringLiteral(" 作废成功！"),
                                          ui::AlertController::Style::Alert);
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this] { reloadAfterVoid(); }));
    present(alert);
}

void FormListViewController::reloadAfterVoid()
{
    // Without the pull-down animation: the update step ends a refresh that is not running.
    fetchRows(formListKeyText(m_style.key), platform::bound(this, [this] { listUpdated(); }));
}

int FormListViewController::numberOfRows(ui::TableView&, int)
{
    return rowCount();
}

ui::TableViewCell* FormListViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    auto* cell = static_cast<FormListCell*>(table.dequeueReusableCell(m_style.cellIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    showRow(*cell, indexPath.row);
    if (ui::Button* button = cell->bohuibutton()) {
        button->setTag(indexPath.row);
        button->addTarget(this, &FormListViewController::zuofeibuttonWithSender);
    }
    return cell;
}

std::optional<double> FormListViewController::heightForRow(ui::TableView&, const ui::IndexPath&)
{
    return m_style.rowHeight;
}

void FormListViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath)
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (ui::ViewController* screen = makeDetailScreen(indexPath.row))
        navigation->push(screen, true);
}

} // namespace app
