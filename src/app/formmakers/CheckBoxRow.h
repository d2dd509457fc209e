#pragma once

#include "app/formmakers/BaseCell.h"
#include "app/formmakers/RowMaker.h"

#include "platform/ui/Button.h"

#include <QPointer>

namespace app {

// A check box with its title, at the left of the row.
class CheckBoxCell : public BaseCell {
    Q_OBJECT
public:
    explicit CheckBoxCell(QWidget* parent = nullptr);
    ui::Button* checkButton() const { return m_checkButton; }

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Button> m_checkButton;
};

// The box's state lives in the row (`checked`), so a redraw of the row keeps it. A tap on the
// box toggles it while the row is enabled; a disabled row shows its state and takes no taps.
class CheckBoxRow final : public BaseRowMaker<CheckBoxCell> {
public:
    explicit CheckBoxRow(const QString& boxTitle);

    bool checked = false;
    QString boxTitle;

    void update() override;
    void cellSelected(const ui::IndexPath&) override {}
    // As the user's tap on the box.
    void toggle();

private:
    void cellInitialized(CheckBoxCell& cell) override;
    std::function<void()> m_tap;
};

} // namespace app
