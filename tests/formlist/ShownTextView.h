#pragma once

#include "app/formmakers/FormMaker.h"
#include "app/formmakers/FormTableViewController.h"
#include "app/formmakers/TextViewRow.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "support/ScreenProbes.h"

// The text view of a form's text row (a plain or a scan text row), once the row has been
// scrolled into sight and laid out; null when the row is not on the form.
template <class Cell>
ui::TextView* shownTextView(app::FormTableViewController& screen, app::TextViewRowMaker<Cell>* row)
{
    const auto path = screen.formMaker()->indexPathOf(row);
    if (!path)
        return nullptr;
    screen.tableView()->scrollToRow(*path, ui::TableView::ScrollPosition::Top, false);
    probes::flushEvents();
    return row->cell()->textViewView();
}
