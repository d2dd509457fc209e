/*
 * Adds what a form list needs on top of a record list: opening a detail screen for a tapped row
 * and, in the returned list only, voiding a form. After a load, rowsShown reads the void target
 * with a second request to the list path and keeps it in m_alldata. cellForRow tags each void
 * button with its row. A tap asks for confirmation, a confirmed void calls requestVoidForm, and on
 * success the list reloads. Subclasses supply the record-specific parts through rowFormNumber,
 * makeDetailScreen and listPath.
 */
#include "app/formlist/FormListViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/AppResponse.h"
#include "app/core/Request.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormListCell.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace app {

FormListViewController::FormListViewController(FormListStyle style, QObject* parent)
    : RecordListViewController(style, parent)
    , m_style(std::move(style))
{
}

FormListViewController::~FormListViewController() = default;

void FormListViewController::rowsShown(bool failed)
{
    // A failed load rereads the target only under afterEveryLoad; under afterSuccessfulLoad the
    // earlier target is kept.
    if (voids() && (!failed || m_style.voidTargetRead == VoidTargetRead::afterEveryLoad))
        loadVoidTarget();
}

void FormListViewController::loadVoidTarget()
{
    // The key sent is always the returned list's "3", not this list's own key.
    requestFormEncoded(
        listPath(), HTTPMethod::post, {{"key", formListKeyText(FormListKey::returned).toStdString()}},
        platform::bound(this,
                        [this](const AppResponse& response) {
                            // A reply that parses replaces m_alldata with its single target; parse
                            // failures and request errors are ignored, which leaves the earlier
                            // target in place.
                            parseVoidTargetReply(
                                response, [](qint64, const QString&) {},
                                [this](const ZuofeiForm& target) { m_alldata = {target}; });
                        }),
        [](qint64, const QString&) {});
}

void FormListViewController::zuofeibuttonWithSender(ui::Button* sender)
{
    // The tag is the row number set in cellForRow; a tag outside the current rows, for example
    // after a reload shrank the list, does nothing.
    if (!sender || sender->tag() < 0 || sender->tag() >= rowCount())
        return;
    // The form number and target are read at the tap and travel in the confirmation lambda below.
    const std::optional<QString> formNumber = rowFormNumber(sender->tag());
    std::optional<ZuofeiForm> target;
    if (!m_alldata.empty())
        target = m_alldata.front();
    // A row without a form number asks the question with an empty number.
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
    // If no target was known at the tap, the one read since then is used.
    if (!target && !m_alldata.empty())
        target = m_alldata.front();
    if (!target) {
        // The loading toast shown above is hidden before the error toast, and the reread gives a
        // later attempt a chance to find a target.
        hideLoadingToast(this);
        showToast(this, kDecodeErrorMessage);
        loadVoidTarget();
        return;
    }
    requestVoidForm(
        *target, formNumber.value_or(QString()),
        platform::bound(this, [this, formNumber](const ZuofeiForm&) { voidSucceeded(formNumber); }),
        platform::bound(this, [this](qint64 code, const QString& message) {
            // Failures go to showRemoteLoginAlert with the server's code and message.
            showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
        }));
}

void FormListViewController::voidSucceeded(const std::optional<QString>& formNumber)
{
    hideLoadingToast(this);
    // For example "F123 作废成功！"; the list reloads only after the user taps 确定.
    auto* alert = new ui::AlertController(QStringLiteral("提示"),
                                          formNumber.value_or(QString()) + QStringLiteral(" 作废成功！"),
                                          ui::AlertController::Style::Alert);
    // Without the pull-down animation: the update step ends a refresh that is not running.
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default,
                     platform::bound(this, [this] { loadList(); }));
    present(alert);
}

ui::TableViewCell* FormListViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = RecordListViewController::cellForRow(table, indexPath);
    // Only cells whose layout has a void button get a row tag and a tap action; the tag is set
    // each time a cell is handed out, so a reused cell points at its new row.
    if (auto* formCell = dynamic_cast<FormListCell*>(cell))
        if (ui::Button* button = formCell->bohuibutton()) {
            button->setTag(indexPath.row);
            button->addTarget(this, &FormListViewController::zuofeibuttonWithSender);
        }
    return cell;
}

void FormListViewController::rowSelected(int row)
{
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // makeDetailScreen may return null, and then the tap does nothing.
    if (ui::ViewController* screen = makeDetailScreen(row))
        navigation->push(screen, true);
}

} // namespace app
