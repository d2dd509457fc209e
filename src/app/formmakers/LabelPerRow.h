#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/LabelRow.h"

namespace app {

// A cell for rows whose screen writes the subtitle text itself.
using LabelBindablePerRow = LabelBindableRow;

class LabelPerCell : public LabelCell {
    Q_OBJECT
public:
    using LabelCell::LabelCell;
};

// Like a label row, but the row never writes the subtitle text: the screen puts it into the
// cell's subtitle label. The colour memory covers both labels.
template <class T>
class LabelBindablePer : public BaseRowMaker<T>, public Bindable {
public:
    void initialized() override { this->setRowHeight(40); }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        this->refreshTitle(c->titleLabelView());
        RowMaker::applyColourRule(c->subTitleLabelView(), subTitleColor, subTitleDisabledColor, this->enabled());
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    std::optional<QColor> subTitleDisabledColor = colors::rowDisabledText;
    std::optional<QColor> subTitleColor;
};

class LabelPerRow final : public LabelBindablePer<LabelPerCell> {
public:
    LabelPerRow() { initialized(); }
};

} // namespace app
