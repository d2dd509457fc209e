/*
 * A heading row: its cell holds one centred title label, and the row maker, 40 high, writes the
 * row's title and colour rule into that label on each update and flashes the highlight when
 * selected.
 */
#pragma once

#include "app/formmakers/RowMaker.h"

#include <QPointer>

namespace app {

class LabelTitleBindableRow {
public:
    virtual ~LabelTitleBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
};

// One blue title, centred in the row.
class LabelTitleCell : public BaseCell, public LabelTitleBindableRow {
    Q_OBJECT
public:
    explicit LabelTitleCell(QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* titleLabelView() override { return m_titleLabel; }

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Label> m_titleLabel;
};

// A heading row (company name, form name). subTitle is kept but never shown.
template <class T>
class LabelTitleRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    void initialized() override { this->setRowHeight(40); }

    void update() override
    {
        // The base update makes the cell if needed and sets its interaction first, so the label
        // exists before the title goes in.
        RowMaker::update();
        this->refreshTitle(this->cell()->titleLabelView());
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    std::optional<QString> subTitle;
};

class LabelTitleRow final : public LabelTitleRowMaker<LabelTitleCell> {
public:
    LabelTitleRow() { initialized(); }
};

} // namespace app
