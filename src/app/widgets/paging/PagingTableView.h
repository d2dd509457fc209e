#pragma once

#include "platform/ui/TableView.h"

#include <QPointer>

#include <vector>

namespace app {

// The outer table of the header-and-table manager. Its pan recognises together with the pans
// of the page scroll views inside it: one vertical drag on a page reaches both the page and
// this table, and the manager decides which of them keeps the movement.
class PagingTableView : public ui::TableView {
    Q_OBJECT
public:
    explicit PagingTableView(Style style = Style::Plain, QWidget* parent = nullptr);

    // Drags on `inner` (a scroll view inside this table) move this table too.
    void recognizeSimultaneouslyWith(ui::ScrollView* inner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<ui::ScrollView>> m_followed;
};

} // namespace app
