#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/RowMaker.h"

namespace app {

// A row with a title and a subtitle that it writes itself: a subtitle of none empties its label,
// a disabled row greys both labels and remembers their colours, and a tap runs onSelected and
// flashes the row. T's cell reaches both labels (titleLabelView, subTitleLabelView).
template <class T>
class SubTitleRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    void initialized() override { this->setRowHeight(40); }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        this->refreshTitle(c->titleLabelView());
        ui::Label* subTitleLabel = c->subTitleLabelView();
        if (subTitleLabel)
            subTitleLabel->setText(subTitle.value_or(QString()));
        RowMaker::applyColourRule(subTitleLabel, subTitleColor, subTitleDisabledColor, this->enabled());
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    std::optional<QString> subTitle;
    std::optional<QColor> subTitleDisabledColor = colors::rowDisabledText;
    std::optional<QColor> subTitleColor;
};

} // namespace app
