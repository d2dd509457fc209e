#pragma once

#include "app/formmakers/RowMaker.h"
#include "app/formmakers/FormMaker.h"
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

// A blue title with a check group to its right (and a subtitle label in the same place). The
// group's own wrapping width is the screen's less 112, whatever the title's width.
class CheckButtonCell : public BaseCell, public CheckButtonBindableRow {
    Q_OBJECT
public:
    explicit CheckButtonCell(QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    ui::Button* leftButton() const { return nullptr; }
    CheckGroupView* checkGroupView() const { return m_checkGroupView; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Button* leftButtonView() override { return nullptr; }
    CheckGroupView* checkGroupViewView() override { return m_checkGroupView; }
    void updateWithRowMaker(RowMaker&) override {}

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Label> m_subTitleLabel;
    QPointer<CheckGroupView> m_checkGroupView;
};

class RadioButtonCell : public BaseCell, public RadioButtonBindableRow {
    Q_OBJECT
public:
    explicit RadioButtonCell(QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    RadioGroupView* radioGroupView() const { return m_radioGroupView; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Label* subTitleLabelView() override { return m_subTitleLabel; }
    RadioGroupView* radioGroupViewView() override { return m_radioGroupView; }
    void updateWithRowMaker(RowMaker&) override {}

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Label> m_subTitleLabel;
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
        const auto life = this->lifeToken();
        if (ui::Button* left = cell.leftButtonView()) {
            left->addTarget(&cell, QStringLiteral("leftButtonAction:"), [this, life](ui::Button*) {
                if (!life.expired() && onLeftButtonClick)
                    onLeftButtonClick();
            });
        }
    }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        c->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        if (ui::Button* left = c->leftButtonView())
            left->setEnabled(this->enabled());
        ui::Label* titleLabel = c->titleLabelView();
        this->applyTitle(titleLabel);
        RowMaker::applyColourRule(titleLabel, this->titleColor, this->titleDisabledColor, this->enabled());
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    CheckButtonRowMaker& setOnLeftButtonClick(std::function<void()> c) { onLeftButtonClick = std::move(c); return *this; }

    std::function<void()> onLeftButtonClick;
};

template <class T>
class RadioButtonRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    bool canBecomeEditing() const override { return this->enabled(); }
    void initialized() override { this->setRowHeight(40); }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        ui::Label* titleLabel = c->titleLabelView();
        ui::Label* subTitleLabel = c->subTitleLabelView();
        this->applyTitle(titleLabel);
        if (subTitleLabel)
            subTitleLabel->setText(subTitle.value_or(QString()));
        RowMaker::applyColourRule(titleLabel, this->titleColor, this->titleDisabledColor, this->enabled());
        RowMaker::applyColourRule(subTitleLabel, subTitleColor, subTitleDisabledColor, this->enabled());
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    std::optional<QString> subTitle;
    std::optional<QColor> subTitleDisabledColor = QColor(Qt::lightGray);
    std::optional<QColor> subTitleColor;
};

class CheckButtonRow final : public CheckButtonRowMaker<CheckButtonCell> {
public:
    CheckButtonRow() { initialized(); }
};

class RadioButtonRow final : public RadioButtonRowMaker<RadioButtonCell> {
public:
    RadioButtonRow() { initialized(); }
};

} // namespace app
