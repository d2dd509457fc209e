#pragma once

#include "app/formmakers/SubTitleRowMaker.h"

#include <QPointer>

namespace app {

// A cell with a title label and a subtitle label.
class LabelBindableRow {
public:
    virtual ~LabelBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
    virtual ui::Label* subTitleLabelView() = 0;
};

// The two labels of the label cells; each cell makes and places them its own way.
class LabelPairCell : public BaseCell, public LabelBindableRow {
    Q_OBJECT
public:
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::Label* subTitleLabelView() override { return m_subTitleLabel; }

protected:
    using BaseCell::BaseCell;

    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Label> m_subTitleLabel;
};

// A blue title at the left and a black value beside it.
class LabelCell : public LabelPairCell {
    Q_OBJECT
public:
    explicit LabelCell(QWidget* parent = nullptr);

protected:
    void setup() override;
    void layoutSubviews() override;
};

// A single blue centred label (the subtitle; the title stays empty); made for a title row that
// nothing in the forms creates.
class LabelFormTitleCell : public LabelPairCell {
    Q_OBJECT
public:
    explicit LabelFormTitleCell(QWidget* parent = nullptr);

protected:
    void setup() override;
    void layoutSubviews() override;
};

// Title and subtitle written by the row; disabled rows grey both and remember their colours.
template <class T>
class LabelRowMaker : public SubTitleRowMaker<T> {};

class LabelRow final : public LabelRowMaker<LabelCell> {
public:
    LabelRow() { initialized(); }
};

class LabelFormTitleRow final : public LabelRowMaker<LabelCell> {
public:
    LabelFormTitleRow() { initialized(); }
};

} // namespace app
