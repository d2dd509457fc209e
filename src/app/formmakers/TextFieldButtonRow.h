/*
 * Declares the text field row with two extra buttons. TextFieldButtonBindableRow adds both buttons
 * to what the row maker needs from a cell, and TextFieldButtonCell supplies them.
 * TextFieldButtonRowMaker reuses all of TextFieldRowMaker's field handling, connects each button's
 * tap to its callback, and enables the buttons with the row on every refresh. TextFieldButtonRow
 * is the ready-made row on this cell.
 */
#pragma once

#include "app/formmakers/TextFieldRow.h"

#include "platform/ui/Button.h"

namespace app {

class TextFieldButtonBindableRow : public TextFieldBindableRow {
public:
    virtual ui::Button* leftButtonView() = 0;
    virtual ui::Button* rightButtonView() = 0;
};

// A text field row with two small buttons at its right end that the screen dresses: the left
// one (20 x 20) over the field's last 10 points, the right one (30 x 30) 16 points from the edge.
class TextFieldButtonCell : public BaseCell, public TextFieldButtonBindableRow {
    Q_OBJECT
public:
    explicit TextFieldButtonCell(QWidget* parent = nullptr);

    ui::TextField* textField() const { return m_textField; }
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Button* leftButton() const { return m_leftButton; }
    ui::Button* rightButton() const { return m_rightButton; }
    ui::TextField* textFieldView() override { return m_textField; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Button* leftButtonView() override { return m_leftButton; }
    ui::Button* rightButtonView() override { return m_rightButton; }
    // Empty on purpose: BaseCell::updateWithRowMaker is not run for this cell, and the field
    // always lays out after the title.
    void updateWithRowMaker(RowMaker&) override {}

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::TextField> m_textField;
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Button> m_leftButton;
    QPointer<ui::Button> m_rightButton;
};

template <class T>
class TextFieldButtonRowMaker : public TextFieldRowMaker<T> {
public:
    void cellInitialized(T& cell) override
    {
        // The base wiring runs first so the field's handlers are in place as for a plain text
        // field row.
        TextFieldRowMaker<T>::cellInitialized(cell);
        const auto life = this->lifeToken();
        // Both buttons get the same life token as the field handlers. The callbacks are read here,
        // so they must be set before the cell is initialized.
        runOnTap(cell.leftButtonView(), &cell, QStringLiteral("leftButtonAction:"), life, onLeftButtonClick);
        runOnTap(cell.rightButtonView(), &cell, QStringLiteral("rightButtonAction:"), life, onRightButtonClick);
    }

    // These return this type, but the base setters return TextFieldRowMaker&, so in a chain call
    // these first.
    TextFieldButtonRowMaker& setOnLeftButtonClick(std::function<void()> c) { onLeftButtonClick = std::move(c); return *this; }
    TextFieldButtonRowMaker& setOnRightButtonClick(std::function<void()> c) { onRightButtonClick = std::move(c); return *this; }

    std::function<void()> onLeftButtonClick;
    std::function<void()> onRightButtonClick;

protected:
    // Called from TextFieldRowMaker::update on every refresh, so the buttons follow the row's
    // enabled state.
    void updateButtons(T& cell) override
    {
        if (ui::Button* left = cell.leftButtonView())
            left->setEnabled(this->enabled());
        if (ui::Button* right = cell.rightButtonView())
            right->setEnabled(this->enabled());
    }
};

class TextFieldButtonRow final : public TextFieldButtonRowMaker<TextFieldButtonCell> {
public:
    // Calling initialized() here sets the 40-point row height; the class is final, so the call
    // reaches TextFieldRowMaker's override.
    TextFieldButtonRow() { initialized(); }
};

} // namespace app
