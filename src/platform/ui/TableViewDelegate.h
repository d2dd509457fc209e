#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QString>

#include <optional>

class QWidget;

namespace ui {

class TableView;
class TableViewCell;

// What a table asks and tells about its rows. Every method has a default; a height of
// std::nullopt means "not answered" and the table's own default applies.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRow(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeader(TableView&, int) { return std::nullopt; }
    virtual std::optional<double> heightForFooter(TableView&, int) { return std::nullopt; }
    virtual QWidget* viewForHeader(TableView&, int) { return nullptr; }
    virtual QWidget* viewForFooter(TableView&, int) { return nullptr; }

    // The answer is the row the tap selects; std::nullopt selects nothing.
    virtual std::optional<IndexPath> willSelect(TableView&, const IndexPath& indexPath) { return indexPath; }
    virtual void didSelect(TableView&, const IndexPath&) {}
    // The answer is the row to deselect; std::nullopt keeps the old row selected.
    virtual std::optional<IndexPath> willDeselect(TableView&, const IndexPath& indexPath) { return indexPath; }
    virtual void didDeselect(TableView&, const IndexPath&) {}
    virtual bool shouldHighlight(TableView&, const IndexPath&) { return true; }
    virtual void didHighlight(TableView&, const IndexPath&) {}
    virtual void didUnhighlight(TableView&, const IndexPath&) {}

    // Named after the row or view, not "...Cell"/"...Header": a delegate such as a form engine
    // keeps callback fields of those names for its own users.
    virtual void willDisplay(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void didEndDisplaying(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void willDisplayHeaderView(TableView&, QWidget&, int) {}
    virtual void willDisplayFooterView(TableView&, QWidget&, int) {}
    virtual void didEndDisplayingHeaderView(TableView&, QWidget&, int) {}
    virtual void didEndDisplayingFooterView(TableView&, QWidget&, int) {}

    virtual QString titleForDeleteConfirmation(TableView&, const IndexPath&)
    {
        return QStringLiteral("删除");
    }
};

} // namespace ui
