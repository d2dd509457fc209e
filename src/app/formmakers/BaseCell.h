#pragma once

#include "platform/ui/TableViewCell.h"

namespace app {

class RowMaker;

// A cell that refreshes itself from its row maker.
class BindableRow {
public:
    virtual ~BindableRow() = default;
    virtual void updateWithRowMaker(RowMaker& rowMaker) = 0;
};

// Root of every form cell. Subclasses make their controls in setup() (run once, from the
// constructor of the most derived class through construct()) and place them in layoutSubviews(),
// which runs whenever the cell is resized and after every refresh.
class BaseCell : public ui::TableViewCell, public BindableRow {
    Q_OBJECT
public:
    explicit BaseCell(QWidget* parent = nullptr);

    void updateWithRowMaker(RowMaker& rowMaker) override;

protected:
    // The concrete cell's constructor calls this once: the base set-up, then its own.
    void construct();
    virtual void setup();
    virtual void layoutSubviews() {}
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace app
