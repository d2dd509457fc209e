#pragma once

#include "app/formmakers/FormControls.h"
#include "app/formmakers/SubTitleRowMaker.h"

#include "platform/ui/Button.h"

#include <QPointer>

namespace app {

class LabelButtonBindableRow {
public:
    virtual ~LabelButtonBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
    virtual ui::Label* subTitleLabelView() = 0;
    virtual ui::Button* rightButtonView() = 0;
};

class LabelButtonMoreBindableRow : public LabelButtonBindableRow {
public:
    virtual ui::Button* midnoeButtonView() = 0;
    virtual ui::Button* midtwoButtonView() = 0;
};

// Title and subtitle side by side, and a 30 x 30 button at the right edge. Until the first
// refresh the subtitle stops 54 points from the right; from then on at 16, under the button.
class LabelButtonCell : public BaseCell, public LabelButtonMoreBindableRow {
    Q_OBJECT
public:
    explicit LabelButtonCell(QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    ui::Button* rightButton() const { return m_rightButton; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Label* subTitleLabelView() override { return m_subTitleLabel; }
    ui::Button* rightButtonView() override { return m_rightButton; }
    ui::Button* midnoeButtonView() override { return nullptr; }
    ui::Button* midtwoButtonView() override { return nullptr; }
    void updateWithRowMaker(RowMaker& rowMaker) override;

protected:
    void setup() override;
    void layoutSubviews() override;

    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Label> m_subTitleLabel;
    QPointer<ui::Button> m_rightButton;
    int m_subTitleRightInset = 54;
};

// Adds two rounded text buttons centred at 0.44 and 0.665 of the row's width, each a fifth of
// the width wide and 30 high.
class LabelButtonMoreCell : public LabelButtonCell {
    Q_OBJECT
public:
    explicit LabelButtonMoreCell(QWidget* parent = nullptr);

    ui::Button* midnoeButton() const { return m_midnoeButton; }
    ui::Button* midtwoButton() const { return m_midtwoButton; }
    ui::Button* midnoeButtonView() override { return m_midnoeButton; }
    ui::Button* midtwoButtonView() override { return m_midtwoButton; }

protected:
    void layoutSubviews() override;

private:
    QPointer<ui::Button> m_midnoeButton;
    QPointer<ui::Button> m_midtwoButton;
};

// The screen dresses the buttons through the cell; the row runs the closures.
template <class T>
class LabelButtonRowMaker : public SubTitleRowMaker<T> {
public:
    void cellInitialized(T& cell) override
    {
        const auto life = this->lifeToken();
        runOnTap(cell.rightButtonView(), &cell, QStringLiteral("rightButtonAction:"), life, onRightButtonClick);
        runOnTap(cell.midnoeButtonView(), &cell, QStringLiteral("midnoeButtonAction:"), life, onMidnoeButtonClick);
        runOnTap(cell.midtwoButtonView(), &cell, QStringLiteral("midtwoButtonAction:"), life, onMidtwoButtonClick);
    }

    LabelButtonRowMaker& setOnRightButtonClick(std::function<void()> c) { onRightButtonClick = std::move(c); return *this; }

    std::function<void()> onRightButtonClick;

protected:
    // Only the more row has middle buttons; the plain row never runs these.
    std::function<void()> onMidnoeButtonClick;
    std::function<void()> onMidtwoButtonClick;
};

template <class T>
class LabelButtonMoreRowMaker : public LabelButtonRowMaker<T> {
public:
    using LabelButtonRowMaker<T>::onMidnoeButtonClick;
    using LabelButtonRowMaker<T>::onMidtwoButtonClick;

    LabelButtonMoreRowMaker& setOnMidnoeButtonClick(std::function<void()> c) { onMidnoeButtonClick = std::move(c); return *this; }
    LabelButtonMoreRowMaker& setOnMidtwoButtonClick(std::function<void()> c) { onMidtwoButtonClick = std::move(c); return *this; }
};

class LabelButtonRow final : public LabelButtonRowMaker<LabelButtonCell> {
public:
    LabelButtonRow() { initialized(); }
};

class LabelButtonMoreRow final : public LabelButtonMoreRowMaker<LabelButtonMoreCell> {
public:
    LabelButtonMoreRow() { initialized(); }
};

} // namespace app
