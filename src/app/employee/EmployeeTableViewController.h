#pragma once

#include "app/employee/EmployeeData.h"

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QDate>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace ui {
class AlertController;
class Button;
class PickerDateWheel;
class TextField;
class WheelView;
class WindowLock;
} // namespace ui

namespace app {

// The signed-in employee's HR record: one section per section of the reply, one row per entry,
// each drawn by the cell of its section's kind. "编辑" turns on editing of the marital status
// and the contact data, "保存" checks and sends them; family members are added with "新增" and
// changed by tapping their row, in either mode. While a write runs, the window is locked.
class EmployeeTableViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
    Q_OBJECT
public:
    explicit EmployeeTableViewController(QObject* parent = nullptr);
    ~EmployeeTableViewController() override;

    ui::TableView* tableView() const { return m_tableView; }
    const std::optional<EmployeeData>& employeeData() const { return m_employeeData; }
    bool isEditable() const { return m_isEditable; }
    // Edited copies of rows, so that a redrawn or reused cell shows what the user typed.
    const std::map<ui::IndexPath, Subproject>& editedData() const { return m_editedData; }
    ui::Button* editButton() const { return m_editButton; }
    ui::WindowLock* lockScreen() const { return m_lockScreenView; }

    // The fixed lists of the family dialog's wheels (tags 1, 2 and 3).
    const QStringList relationships{QStringLiteral("配偶"), QStringLiteral("父亲"), QStringLiteral("母亲"),
                                    QStringLiteral("兄弟姐妹"), QStringLiteral("其他社会关系")};
    const QStringList genders{QStringLiteral("男"), QStringLiteral("女")};
    const QStringList aliveStatus{QStringLiteral("存"), QStringLiteral("殁")};

    // Actions.
    void toggleEdit();
    void addFamilyMember();
    void dismissKeyboard();

    // The family dialog: empty when adding, filled with the member when changing.
    void showFamilyMemberDialog(const std::optional<Subproject>& member);
    // The dialog's wheel bar.
    void donePicker1();
    void cancelPicker();

    // Shows a loaded record (what a successful load does).
    void storeEmployeeData(const EmployeeData& data) { storeLoaded(data, false); }
    // Turns editing on and redraws the rows (what "编辑" does once the table has scrolled).
    void enterEditMode();

    // Data source and delegate.
    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    QString titleForHeader(ui::TableView&, int section) override;
    std::optional<double> heightForHeader(ui::TableView&, int) override { return 44; }
    std::optional<double> heightForFooter(ui::TableView&, int) override { return 0; }
    QWidget* viewForHeader(ui::TableView&, int section) override;
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Loading.
    void storeLoaded(const EmployeeData& data, bool afterContactSave);
    void showLoadFailure(qint64 code, const QString& message);
    void reloadEmployeeData(bool afterContactSave = false);
    void reloadEmployeeDataThenFinish(const std::function<void(bool)>& completion);

    // Modes.
    void scrollToTopThen(std::function<void()> action);
    void finishEditMode(bool saved);
    void setLockScreenHidden(bool hidden);

    // Rows.
    std::optional<int> sectionTitled(const QString& title) const;
    Subproject rowRecord(const ui::IndexPath& path) const;
    void recordMaritalStatusEdit(const ui::IndexPath& path, Subproject record, std::optional<QString> value);
    void recordContactEdit(const ui::IndexPath& path, Subproject record, std::optional<QString> city,
                           std::optional<QString> locat, std::optional<QString> telephone,
                           std::optional<QString> email, std::optional<QString> zecontact);
    void selectFamilyRow(const ui::IndexPath& indexPath);

    // The family dialog.
    void pickerDidSelect(ui::WheelView* picker, int row);
    void dateChanged(ui::PickerDateWheel* picker);
    ui::AlertController* presentedDialog() const;
    const QStringList* pickerList(int tag) const;
    void saveFamilyMember(ui::AlertController* alert, const std::optional<Subproject>& member);
    void showFamilySaveSuccess(const FamilyinfoModify& record);
    void showFamilySaveFailure(qint64 code, const QString& message);

    // The contact save.
    void saveContactData();
    void focusField(const ui::IndexPath& path, const std::function<QWidget*(ui::TableViewCell*)>& field);
    void showContactSaveSuccess(std::optional<qint64> code, std::optional<QString> message);
    void showContactSaveFailure(qint64 code, const QString& message);

    void showMessageAlert(const QString& title, const QString& message, const QString& action,
                          std::function<void()> handler = {});
    static QString employeeNumber();

    std::optional<EmployeeData> m_employeeData;
    bool m_isEditable = false;
    std::map<ui::IndexPath, Subproject> m_editedData;
    std::optional<QString> m_selectedRelationship;
    std::optional<QString> m_selectedGender;
    std::optional<QString> m_selectedAliveStatus;
    ui::WindowLock* m_lockScreenView = nullptr;
    ui::TableView* m_tableView = nullptr;
    ui::Button* m_editButton = nullptr;
    bool m_actionPending = false;
};

} // namespace app
