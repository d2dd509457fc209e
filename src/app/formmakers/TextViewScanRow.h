#pragma once

#include "app/formmakers/TextViewRow.h"

#include "platform/ui/Button.h"

namespace app {

// What a scan cell adds to a text view cell.
class TextViewScanBindableRow {
public:
    virtual ~TextViewScanBindableRow() = default;
    virtual ui::Button* rightButtonView() = 0;    // always there
};

// A text view row with a square 30 x 30 button at its right end (a scan button).
class TextViewScanCell : public TextViewCell, public TextViewScanBindableRow {
    Q_OBJECT
public:
    explicit TextViewScanCell(QWidget* parent = nullptr);

    ui::Button* rightButton() const { return m_rightButton; }
    ui::Button* rightButtonView() override { return m_rightButton; }

protected:
    void setup() override;
    void layoutSubviews() override;
    int rightReserve() const override { return 16 + 30 + 16; }

private:
    QPointer<ui::Button> m_rightButton;
};

template <class T>
class TextViewScanRowMaker : public TextViewRowMaker<T> {
public:
    void cellInitialized(T& cell) override
    {
        TextViewRowMaker<T>::cellInitialized(cell);
        runOnTap(cell.rightButtonView(), &cell, QStringLiteral("rightButtonAction:"), this->lifeToken(), onRightButtonClick);
    }

    TextViewScanRowMaker& setOnRightButtonClick(std::function<void()> c) { onRightButtonClick = std::move(c); return *this; }

    std::function<void()> onRightButtonClick;
};

class TextViewScanRow final : public TextViewScanRowMaker<TextViewScanCell> {
public:
    TextViewScanRow() { initialized(); }
};

} // namespace app
