#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/RowMaker.h"

#include "platform/ui/Switch.h"

#include <QPointer>

namespace app {

class SwitchBindableRow {
public:
    virtual ~SwitchBindableRow() = default;
    virtual ui::Switch* switchView() = 0;
    virtual ui::Label* titleLabelView() = 0;
};

// A blue title at the left and an on/off switch 16 points from the right edge.
class SwitchCell : public BaseCell, public SwitchBindableRow {
    Q_OBJECT
public:
    explicit SwitchCell(QWidget* parent = nullptr);

    ui::Switch* switchButton() const { return m_switchButton; }
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Switch* switchView() override { return m_switchButton; }
    ui::Label* titleLabelView() override { return m_titleLabel; }

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Switch> m_switchButton;
    QPointer<ui::Label> m_titleLabel;
};

// The row follows the switch (isOn) when the user flips it, but never sets it: the screen sets
// and reads the switch through the cell. A re-enabled row gets its blue title back only when
// titleColor is set.
template <class T>
class SwitchRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    void initialized() override { this->setRowHeight(40); }

    void cellInitialized(T& cell) override
    {
        if (ui::Switch* sw = cell.switchView()) {
            const auto life = this->lifeToken();
            sw->valueChanged = [this, life](ui::Switch* s) {
                if (!life.expired())
                    isOn = s->isOn();
            };
        }
    }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        ui::Switch* sw = c->switchView();
        ui::Label* titleLabel = c->titleLabelView();
        if (titleLabel) {
            if (this->title)
                titleLabel->setText(*this->title);
            else if (this->attributedTitle)
                titleLabel->setAttributedText(*this->attributedTitle);
        }
        if (this->enabled()) {
            if (this->titleColor && titleLabel)
                titleLabel->setTextColor(*this->titleColor);
            if (sw)
                sw->setEnabled(true);
        } else {
            if (titleLabel)
                titleLabel->setTextColor(this->titleDisabledColor.value_or(colors::secondaryText));
            if (sw)
                sw->setEnabled(false);
        }
        if (sw && switchTintColor)
            sw->setTintColor(*switchTintColor);
        if (sw && switchOnTintColor)
            sw->setOnTintColor(*switchOnTintColor);
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    bool isOn = false;
    std::optional<QColor> switchTintColor;
    std::optional<QColor> switchOnTintColor;
};

class SwitchRow final : public SwitchRowMaker<SwitchCell> {
public:
    SwitchRow() { initialized(); }
};

} // namespace app
