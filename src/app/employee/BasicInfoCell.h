#pragma once

#include "app/employee/EmployeeInfoCell.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace ui {
class PickerToolbar;
class WheelView;
} // namespace ui

namespace app {

// The basic data: seven rows, of which only the marital status can be changed, on a wheel of
// five words under a "取消"/Done bar.
class BasicInfoCell : public EmployeeInfoCell {
    Q_OBJECT
public:
    explicit BasicInfoCell(QWidget* parent = nullptr);

    void configure(const Subproject* entry, bool isEditable) override;

    ui::Label* nameLabel = nullptr;
    ui::Label* genderLabel = nullptr;
    ui::Label* birthDateLabel = nullptr;
    ui::Label* nationalityLabel = nullptr;
    ui::Label* maritalStatusLabel = nullptr;
    ui::Label* hometownLabel = nullptr;
    ui::Label* educationLabel = nullptr;
    ui::TextField* nameTextField = nullptr;
    ui::TextField* genderTextField = nullptr;
    ui::TextField* birthDateTextField = nullptr;
    ui::TextField* nationalityTextField = nullptr;
    ui::TextField* maritalStatusTextField = nullptr;
    ui::TextField* hometownTextField = nullptr;
    ui::TextField* educationTextField = nullptr;
    ui::WheelView* maritalStatusPicker = nullptr;
    const QStringList maritalStatusOptions{QStringLiteral("未婚"), QStringLiteral("初婚"),
                                           QStringLiteral("再婚"), QStringLiteral("离异"),
                                           QStringLiteral("丧偶")};

    // Told the field's text when the user confirms a choice with Done; nothing else calls it.
    std::function<void(std::optional<QString>)> onMaritalStatusChange;

    // The bar's two actions.
    void donePicker();
    void cancelPicker();

private:
    ui::PickerToolbar* m_toolbar = nullptr;
};

} // namespace app
