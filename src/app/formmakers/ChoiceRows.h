#pragma once

#include "app/formmakers/FormControls.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/SubTitleRowMaker.h"
#include "app/widgets/CheckGroupView.h"
#include "app/widgets/RadioGroupView.h"

#include "platform/ui/Button.h"

#include <QPointer>

namespace app {

class CheckButtonBindableRow {
public:
    virtual ~CheckButtonBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
    virtual ui::Button* leftButtonView() = 0;
    virtual CheckGroupView* checkGroupViewView() = 0;
};

class RadioButtonBindableRow {
public:
    virtual ~RadioButtonBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
    virtual ui::Label* subTitleLabelView() = 0;
    virtual RadioGroupView* radioGroupViewView() = 0;
};

// A blue title with a choice group to its right, and a subtitle label in the group's place drawn
// above it. The concrete cell makes the group. A refresh does not lay the cell out again.
class ChoiceCell : public BaseCell {
    Q_OBJECT
public:
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    void updateWithRowMaker(RowMaker&) override {}

protected:
    using BaseCell::BaseCell;
    void setup() override;
    void layoutSubviews() override;
    virtual QWidget* makeGroup(QWidget* content) = 0;

    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Label> m_subTitleLabel;

private:
    QPointer<QWidget> m_group;
};

// The check group's own wrapping width is the screen's less 112, whatever the title's width.
class CheckButtonCell : public ChoiceCell, public CheckButtonBindableRow {
    Q_OBJECT
public:
    explicit CheckButtonCell(QWidget* parent = nullptr);

    ui::Button* leftButton() const { return nullptr; }
    CheckGroupView* checkGroupView() const { return m_checkGroupView; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Button* leftButtonView() override { return nullptr; }
    CheckGroupView* checkGroupViewView() override { return m_checkGroupView; }

protected:
    QWidget* makeGroup(QWidget* content) override;

private:
    QPointer<CheckGroupView> m_checkGroupView;
};

class RadioButtonCell : public ChoiceCell, public RadioButtonBindableRow {
    Q_OBJECT
public:
    explicit RadioButtonCell(QWidget* parent = nullptr);

    RadioGroupView* radioGroupView() const { return m_radioGroupView; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Label* subTitleLabelView() override { return m_subTitleLabel; }
    RadioGroupView* radioGroupViewView() override { return m_radioGroupView; }

protected:
    QWidget* makeGroup(QWidget* content) override;

private:
    QPointer<RadioGroupView> m_radioGroupView;
};

// The rows do not feed their groups: the screen sets the group up through the cell and reads
// the choice from it. Neither row grows to fit a group that wraps.
template <class T>
class CheckButtonRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    bool canBecomeEditing() const override { return this->enabled(); }
    void initialized() override { this->setRowHeight(40); }

    void cellInitialized(T& cell) override
    {
        runOnTap(cell.leftButtonView(), &cell, QStringLiteral("leftButtonAction:"), this->lifeToken(), onLeftButtonClick);
    }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        c->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        if (ui::Button* left = c->leftButtonView())
            left->setEnabled(this->enabled());
        this->refreshTitle(c->titleLabelView());
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    CheckButtonRowMaker& setOnLeftButtonClick(std::function<void()> c) { onLeftButtonClick = std::move(c); return *this; }

    std::function<void()> onLeftButtonClick;
};

template <class T>
class RadioButtonRowMaker : public SubTitleRowMaker<T> {
public:
    bool canBecomeEditing() const override { return this->enabled(); }
};

class CheckButtonRow final : public CheckButtonRowMaker<CheckButtonCell> {
public:
    CheckButtonRow() { initialized(); }
};

class RadioButtonRow final : public RadioButtonRowMaker<RadioButtonCell> {
public:
    RadioButtonRow() { initialized(); }
};

// Setting a choice row's group up through its cell (made here if need be). The row becomes as
// tall as the group's laid-out lines, and never under 40, so a group that wraps shows every
// line. Set a group up once.
// - radio: tappable with the first title chosen, or display only (the first title shown chosen);
// - check: tappable with `selected` ticked, or display only with every title ticked.
void setUpRadioGroup(RadioButtonRow& row, const QStringList& titles, bool tappable);
void setUpCheckGroup(CheckButtonRow& row, const QStringList& titles, const QStringList& selected, bool tappable);
// The row's choice: the first chosen item's value, or the first item's when none is chosen
// (empty for a group without items).
QString radioChoice(RadioButtonRow& row);

} // namespace app
