#pragma once

#include "app/formmakers/RowMaker.h"

#include <QPointer>

namespace app {

// A cell with a title label and a subtitle label.
class LabelBindableRow {
public:
    virtual ~LabelBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
    virtual ui::Label* subTitleLabelView() = 0;
};

// A blue title at the left and a black value beside it.
class LabelCell : public BaseCell, public LabelBindableRow {
    Q_OBJECT
public:
    explicit LabelCell(QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Label* subTitleLabelView() override { return m_subTitleLabel; }
    void updateWithRowMaker(RowMaker& rowMaker) override { BaseCell::updateWithRowMaker(rowMaker); }

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Label> m_subTitleLabel;
};

// A single blue centred label; made for a title row that nothing in the forms creates.
class LabelFormTitleCell : public BaseCell, public LabelBindableRow {
    Q_OBJECT
public:
    explicit LabelFormTitleCell(QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Label* subTitleLabelView() override { return m_subTitleLabel; }
    void updateWithRowMaker(RowMaker& rowMaker) override { BaseCell::updateWithRowMaker(rowMaker); }

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Label> m_titleLabel;     // stays empty
    QPointer<ui::Label> m_subTitleLabel;
};

// Title and subtitle written by the row; disabled rows grey both and remember their colours.
template <class T>
class LabelRowMaker : public BaseRowMaker<T>, public Bindable {
public:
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

class LabelRow final : public LabelRowMaker<LabelCell> {
public:
    LabelRow() { initialized(); }
};

class LabelFormTitleRow final : public LabelRowMaker<LabelCell> {
public:
    LabelFormTitleRow() { initialized(); }
};

} // namespace app
