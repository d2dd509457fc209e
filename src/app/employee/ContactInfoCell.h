#pragma once

#include "app/employee/EmployeeInfoCell.h"

#include <functional>
#include <optional>

class QLabel;

namespace ui {
class TextView;
} // namespace ui

namespace app {

// The contact data: five text views that grow with their text, each under a required label.
// Every change the user makes re-measures the row, without animation, and is reported.
class ContactInfoCell : public EmployeeInfoCell {
    Q_OBJECT
public:
    explicit ContactInfoCell(QWidget* parent = nullptr);

    void configure(const Subproject* entry, bool isEditable) override;

    ui::Label* cityLabel = nullptr;
    ui::Label* emailLabel = nullptr;
    ui::Label* addressLabel = nullptr;
    ui::Label* phoneLabel = nullptr;
    ui::Label* sosnameLabel = nullptr;
    ui::TextView* cityTextView = nullptr;
    ui::TextView* emailTextView = nullptr;
    ui::TextView* addressTextView = nullptr;
    ui::TextView* phoneTextView = nullptr;
    ui::TextView* sosnameTextView = nullptr;
    QLabel* sosnamePlaceholderLabel = nullptr;

    // The five texts after every change, in the order city, current address, mobile number,
    // e-mail, emergency contact.
    std::function<void(std::optional<QString>, std::optional<QString>, std::optional<QString>,
                       std::optional<QString>, std::optional<QString>)>
        onTextChange;

private:
    void textViewDidChange(ui::TextView* textView);
    void updatePlaceholder();
};

} // namespace app
