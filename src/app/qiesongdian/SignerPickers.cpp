/*
 * Builds the two picker rows and drives the pick list that fills them. openPicker pushes a
 * FuheViewController onto the screen's navigation controller and tells it which signer it serves
 * and which delegate answers. The screen then passes the answer to select, which writes the name
 * into the rows. reviewer and guardian read the rows back, and missingSigner and guardianIsUser
 * check them before a send.
 */
#include "app/qiesongdian/SignerPickers.h"

#include "app/core/AppImages.h"
#include "app/core/User.h"
#include "app/formlist/FormText.h"
#include "app/qiesongdian/FuheViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace app {

namespace {

// A field that only a pick fills, its hidden clear button and the add button that opens the list.
std::shared_ptr<TextFieldButtonRow> pickerRow(const QString& title)
{
    auto row = std::make_shared<TextFieldButtonRow>();
    row->title = title;
    row->setRowHeight(40);
    row->cellSetup([](TextFieldButtonCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.setAccessory(ui::TableViewCell::Accessory::None);
        // Only a pick fills the field: it never takes the keyboard.
        cell.textField()->shouldBeginEditing = [](ui::TextField*) { return false; };
        cell.rightButton()->setImage(appImage(QStringLiteral("tianjiayonghu.png"), 30));
        cell.leftButton()->setImage(appImage(QStringLiteral("delete.png"), 20));
        // The clear button starts hidden and is shown only by the owning screen.
        cell.leftButton()->hide();
    });
    return row;
}

} // namespace

SignerPickers::SignerPickers(ui::ViewController* screen, FuheDelegate* delegate)
    : m_screen(screen)
    , m_delegate(delegate)
    , m_reviewerRow(pickerRow(QStringLiteral("设定主管")))
    , m_guardianRow(pickerRow(QStringLiteral("监  护  人")))
{
}

QString SignerPickers::reviewer() const
{
    return formtext::typedValue(*m_reviewerRow);
}

QString SignerPickers::guardian() const
{
    return formtext::typedValue(*m_guardianRow);
}

void SignerPickers::openPicker(Signer signer, const std::optional<QString>& candidates)
{
    // m_screen is a QPointer, so a destroyed screen or one without a navigation controller pushes
    // nothing.
    ui::NavigationController* navigation = m_screen ? m_screen->navigationController() : nullptr;
    if (!navigation)
        return;
    auto* list = new FuheViewController;
    list->setHidesBottomBarWhenPushed(true);
    list->setFuhes(FuheViewController::candidates(candidates));
    list->setFuheDelegate(m_delegate, m_screen);
    list->pageflag = QString();
    // The list is told whether it picks the guardian; any other signer counts as the reviewer.
    list->setDuardian = signer == Signer::guardian;
    navigation->push(list, true);
}

void SignerPickers::select(const QString& name, const QString& flag)
{
    // Any pick fills the guardian row; a flag other than "1" also fills the reviewer row with the
    // same name.
    if (flag != QLatin1String("1")) {
        m_reviewerRow->text = name;
        m_reviewerRow->update();
    }
    m_guardianRow->text = name;
    m_guardianRow->update();
}

std::optional<QString> SignerPickers::missingSigner() const
{
    // The reviewer is checked first, so with both rows empty only the reviewer message shows.
    if (reviewer().isEmpty())
        return QStringLiteral("请挑选复核人员");
    if (guardian().isEmpty())
        return QStringLiteral("请挑选监护人");
    return std::nullopt;
}

std::optional<QString> SignerPickers::guardianIsUser() const
{
    const QString username = User::shared().username().value_or(QString());
    // An empty or missing username refuses, just as a guardian equal to the username does.
    if (username.isEmpty() || guardian() == username)
        return QStringLiteral("监护人不能为自己");
    return std::nullopt;
}

} // namespace app
