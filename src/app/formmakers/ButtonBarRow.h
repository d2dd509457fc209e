#pragma once

#include "app/formmakers/RowMaker.h"
#include "app/formmakers/BaseCell.h"

#include "platform/ui/Button.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

namespace app {

// A row of rounded, filled action buttons side by side (a form's "存档送签", or its
// add-line / remove-line / compute bar). The buttons are made once, with the cell.
class ButtonBarCell : public BaseCell {
    Q_OBJECT
public:
    explicit ButtonBarCell(QWidget* parent = nullptr);

    void setTitles(const QStringList& titles);
    const std::vector<ui::Button*>& buttons() const { return m_buttons; }

protected:
    void layoutSubviews() override;

private:
    std::vector<ui::Button*> m_buttons;
};

class ButtonBarRow final : public BaseRowMaker<ButtonBarCell> {
public:
    explicit ButtonBarRow(QStringList titles);

    // The button at `index` (made with the cell), or null.
    ui::Button* button(int index);
    // Runs at each tap of the button at `index`.
    ButtonBarRow& onTap(int index, std::function<void()> action);

    void update() override;
    void cellSelected(const ui::IndexPath&) override {}

private:
    void cellInitialized(ButtonBarCell& cell) override;

    QStringList m_titles;
    std::vector<std::function<void()>> m_actions;
};

} // namespace app
