// The family dialog of the HR record screen: an alert with nine fields, three of them on
// wheels and one on a date wheel, that adds or changes one family member or social relation.

#include "app/employee/EmployeeTableViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/FormDate.h"
#include "app/core/User.h"

#include "platform/foundation/Bound.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WheelView.h"
#include "platform/ui/WindowLock.h"

namespace app {

using platform::bound;

namespace {

// The enumerators are the indices of the dialog's text fields in the order they are added.
// kFamilyPlaceholders and the member-pointer table in showFamilyMemberDialog follow the same
// order, so all three must change together; kFamilyFieldCount is Notes + 1.
enum FamilyField { Relationship, Surname, GivenName, Gender, BirthDate, Title, ServiceUnit, Alive, Notes };
constexpr int kFamilyFieldCount = 9;

const char* const kFamilyPlaceholders[kFamilyFieldCount] = {
    "家庭成员关系", "姓        氏", "名        字", "性       别", "出生日期",
    "称        谓", "服务单位",     "存        殁", "联系方式",
};

// The dialog's field of each wheel tag.
int fieldOfTag(int tag)
{
    // Tags 1 to 3 are the relationship, gender and alive wheels, the same tags pickerList maps to
    // lists. Tag 2 gives field 3, Gender, and any other tag gives -1, which pickerDidSelect uses
    // to skip writing a field.
    switch (tag) {
    case 1: return Relationship;
    case 2: return Gender;
    case 3: return Alive;
    default: return -1;
    }
}

// With no member, as when adding, every field reads empty, and so does a member whose value is
// missing.
QString memberValue(const std::optional<Subproject>& member, std::optional<QString> Subproject::*field)
{
    return member ? ((*member).*field).value_or(QString()) : QString();
}

} // namespace

void EmployeeTableViewController::addFamilyMember()
{
    // Without a member the dialog opens in add mode: every field is empty, the relationship can be
    // chosen, and the old values are sent empty.
    showFamilyMemberDialog(std::nullopt);
}

// Points at the controller's own lists; null for an unknown tag, so every caller checks before
// reading.
const QStringList* EmployeeTableViewController::pickerList(int tag) const
{
    switch (tag) {
    case 1: return &relationships;
    case 2: return &genders;
    case 3: return &aliveStatus;
    default: return nullptr;
    }
}

void EmployeeTableViewController::showFamilyMemberDialog(const std::optional<Subproject>& member)
{
    // The dialog belongs to this screen between its showings, so that a failed check can show
    // the same dialog, with the user's entries, again.
    auto* alert = new ui::AlertController(QStringLiteral("新增家庭成员/社会关系"), {},
                                          ui::AlertController::Style::Alert, this);
    // Each wheel field gets its own toolbar; Cancel only drops the focus, while Done writes the
    // wheel's current value into the field being edited.
    auto toolbar = [this] {
        auto* bar = new ui::PickerToolbar;
        bar->onCancel = [this](ui::Responder*) { cancelPicker(); };
        bar->onDone = [this](ui::Responder*) { donePicker1(); };
        return bar;
    };
    // A wheel starts on the member's value only if that value is in the list. For example, a
    // loaded gender of "女" found at row k selects row k, while a value absent from the list gives
    // -1 and the wheel keeps its first row.
    auto wheel = [this, &member](int tag, const QStringList& list, std::optional<QString> Subproject::*field) {
        auto* picker = new ui::WheelView;
        picker->setTag(tag);
        picker->setTitles(list);
        const int row = list.indexOf(memberValue(member, field));
        if (member && row >= 0)
            picker->selectRow(row);
        picker->onSelect = [this, picker](int selected) { pickerDidSelect(picker, selected); };
        return picker;
    };
    // Member pointers in FamilyField order, so values[index] reads the loaded text of field index.
    std::optional<QString> Subproject::*const values[kFamilyFieldCount] = {
        &Subproject::famsa,  &Subproject::fanam,   &Subproject::favor,  &Subproject::gender, &Subproject::fgbdt,
        &Subproject::ztitle, &Subproject::zsevorg, &Subproject::zalive, &Subproject::znotes,
    };
    // Surname, given name, title, service unit and notes fall through to the default case and keep
    // the ordinary keyboard.
    for (int index = 0; index < kFamilyFieldCount; ++index) {
        alert->addTextField([&, index](ui::AlertTextField* field) {
            field->setPlaceholder(QString::fromUtf8(kFamilyPlaceholders[index]));
            field->setText(memberValue(member, values[index]));
            switch (index) {
            case Relationship:
                field->setInputView(wheel(1, relationships, &Subproject::famsa));
                field->setInputAccessoryView(toolbar());
                // The server finds the member by its relationship: it is chosen only when adding.
                field->setUserInteractionEnabled(!member);
                break;
            case Gender:
                field->setInputView(wheel(2, genders, &Subproject::gender));
                field->setInputAccessoryView(toolbar());
                break;
            case Alive:
                field->setInputView(wheel(3, aliveStatus, &Subproject::zalive));
                field->setInputAccessoryView(toolbar());
                break;
            // The date wheel starts at the loaded birth date, or at today when adding or when that
            // text does not parse. The field's text changes only when the wheel turns or Done is
            // pressed.
            case BirthDate: {
                auto* picker = new ui::PickerDateWheel;
                const auto born = formdate::parseDate(memberValue(member, &Subproject::fgbdt));
                picker->setDate(born.value_or(formdate::today()));
                picker->onChange = [this, picker](QDate) { dateChanged(picker); };
                field->setInputView(picker);
                field->setInputAccessoryView(toolbar());
                break;
            }
            default:
                break;
            }
        });
    }
    // The alert can be deleted before an action runs, by Cancel or by a successful save; the
    // guarded pointer turns into null then, and the save is skipped.
    QPointer<ui::AlertController> dialog(alert);
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default,
                     bound(this, [this, dialog, member] {
                         if (dialog)
                             saveFamilyMember(dialog, member);
                     }));
    // Cancel only schedules the dialog's deletion; the fields' texts are not kept anywhere else.
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel, [dialog] {
        if (dialog)
            dialog->deleteLater();
    });
    present(alert);
}

ui::AlertController* EmployeeTableViewController::presentedDialog() const
{
    // Null whenever what is presented is not an alert, so the wheel callbacks below do nothing
    // unless a dialog is up.
    return qobject_cast<ui::AlertController*>(presentedViewController());
}

void EmployeeTableViewController::pickerDidSelect(ui::WheelView* picker, int row)
{
    const QStringList* list = pickerList(picker->tag());
    ui::AlertController* dialog = presentedDialog();
    if (!list || !dialog)
        return;
    // QStringList::value returns an empty text for a row out of range rather than failing.
    const QString value = list->value(row);
    switch (picker->tag()) {
    case 1: m_selectedRelationship = value; break;
    case 2: m_selectedGender = value; break;
    case 3: m_selectedAliveStatus = value; break;
    }
    // The chosen value goes into the field at once, so turning a wheel changes the text even if
    // Cancel is pressed afterwards.
    const auto fields = dialog->textFields();
    const int index = fieldOfTag(picker->tag());
    if (index >= 0 && index < int(fields.size()))
        fields[size_t(index)]->setText(value);
}

void EmployeeTableViewController::dateChanged(ui::PickerDateWheel* picker)
{
    ui::AlertController* dialog = presentedDialog();
    if (!dialog)
        return;
    // The date field is found by its input view being this very picker, not by its index.
    for (ui::AlertTextField* field : dialog->textFields()) {
        if (field->inputView() == picker)
            field->setText(formdate::formatDate(picker->date()));
    }
}

void EmployeeTableViewController::donePicker1()
{
    ui::AlertController* dialog = presentedDialog();
    if (!dialog)
        return;
    // Only the first field found editing is written and loses the focus; the loop stops there.
    for (ui::AlertTextField* field : dialog->textFields()) {
        if (!field->isEditing())
            continue;
        // Done writes what the wheel shows, turned or not.
        if (auto* picker = qobject_cast<ui::WheelView*>(field->inputView())) {
            // For example, when adding with the gender wheel never turned, Done writes the list's
            // first entry.
            if (const QStringList* list = pickerList(picker->tag()))
                field->setText(list->value(picker->selectedRow()));
        } else if (auto* date = qobject_cast<ui::PickerDateWheel*>(field->inputView())) {
            field->setText(formdate::formatDate(date->date()));
        }
        field->resignFirstResponder();
        return;
    }
}

void EmployeeTableViewController::cancelPicker()
{
    // Cancel leaves each text as it is: a value already written by turning a wheel stays.
    if (ui::AlertController* dialog = presentedDialog()) {
        for (ui::AlertTextField* field : dialog->textFields())
            field->resignFirstResponder();
    }
}

void EmployeeTableViewController::saveFamilyMember(ui::AlertController* alert,
                                                   const std::optional<Subproject>& member)
{
    QStringList texts;
    for (ui::AlertTextField* field : alert->textFields())
        texts << field->text();
    // Pads to nine entries so the fixed indices below never run past the list.
    while (texts.size() < kFamilyFieldCount)
        texts << QString();
    // A member keeps the relationship it was loaded with: the server finds it by that value,
    // and one without a relationship cannot be changed.
    if (member)
        texts[Relationship] = memberValue(member, &Subproject::famsa);
    // Nothing is trimmed: a value of spaces is a value.
    if (texts[Relationship].isEmpty() || texts[Surname].isEmpty() || texts[GivenName].isEmpty()
        || texts[Gender].isEmpty()) {
        // After a failed check the same alert, with the user's entries, is presented again once
        // the message is dismissed, unless it has been deleted meanwhile.
        QPointer<ui::AlertController> dialog(alert);
        showMessageAlert(QStringLiteral("错误"), QStringLiteral("家庭成员关系、姓氏、名字和性别不能为空。"),
                         QStringLiteral("确定"), bound(this, [this, dialog] {
                             if (dialog)
                                 present(dialog);
                         }));
        return;
    }
    // The new values come from the fields; the old ones come from the member as loaded, empty when
    // adding.
    FamilyMemberChange change;
    change.famsa = texts[Relationship];
    change.fanam = texts[Surname];
    change.favor = texts[GivenName];
    change.gender = texts[Gender];
    change.fgbdt = texts[BirthDate];
    change.ztitle = texts[Title];
    change.zsevorg = texts[ServiceUnit];
    change.zalive = texts[Alive];
    change.znotes = texts[Notes];
    change.oldfamsa = memberValue(member, &Subproject::famsa);
    change.oldfanam = memberValue(member, &Subproject::fanam);
    change.oldfavor = memberValue(member, &Subproject::favor);
    change.oldgender = memberValue(member, &Subproject::gender);
    // The alert is deleted only after the checks pass, so from here a failed request cannot show
    // it again.
    alert->deleteLater();

    // The lock covers the screen while the request runs; both outcome handlers hide it again
    // before showing anything.
    setLockScreenHidden(false);
    relationsOperation(
        employeeNumber(), change,
        bound(this, [this](const FamilyinfoModify& record) { showFamilySaveSuccess(record); }),
        bound(this, [this](qint64 code, const QString& message) { showFamilySaveFailure(code, message); }));
}

void EmployeeTableViewController::showFamilySaveSuccess(const FamilyinfoModify& record)
{
    setLockScreenHidden(true);
    // The contact edits not yet saved stay: only a contact save clears them.
    showMessageAlert({}, record.msg.value_or(QString()), QStringLiteral("确定"),
                     bound(this, [this] { reloadEmployeeData(); }));
}

void EmployeeTableViewController::showFamilySaveFailure(qint64 code, const QString& message)
{
    setLockScreenHidden(true);
    // Code 9 shows the remote-login alert instead of the server's message.
    if (code == 9) {
        showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
        return;
    }
    showMessageAlert(QStringLiteral("提示"), message, QStringLiteral("确定"));
}

} // namespace app
