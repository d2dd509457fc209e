#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/RecordListModel.h"
#include "app/formlist/RecordListViewController.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <vector>

namespace app {

// Where a record list's rows come from and how a cell shows one.
template <class Record>
struct RecordSource {
    using Rows = std::vector<Record>;
    // Loads the rows; null for a list whose opener hands it its rows (showRows). The list moves
    // the rows it is given out of the vector.
    std::function<void(ListSuccess<Record> success, Failure failure)> fetch;
    std::function<ui::TableViewCell*()> makeCell;
    std::function<void(ui::TableViewCell&, const Record&)> showRecord;
};

// A cell class's own name, without its namespace: the reuse identifier a list registers it under.
template <class Cell>
QString cellClassName()
{
    return QString::fromLatin1(Cell::staticMetaObject.className()).section(u':', -1);
}

// The source of a list drawn by `Cell`, a cell class whose setModel(record) fills its labels.
template <class Record, class Cell>
RecordSource<Record> recordSource(std::function<void(ListSuccess<Record>, Failure)> fetch)
{
    return {std::move(fetch), [] { return new Cell; },
            [](ui::TableViewCell& cell, const Record& record) { static_cast<Cell&>(cell).setModel(record); }};
}

// The record list over a record type: RecordListViewController (or a screen derived from it,
// such as FormListViewController) with its rows kept in a RecordListModel<Record>. A screen of
// one list derives from it, passes its style and source, and overrides rowSelected.
template <class Record, class Base = RecordListViewController>
class RecordList : public Base {
public:
    using Rows = std::vector<Record>;
    using Model = RecordListModel<Record>;

    Model& viewModel() { return *m_model; }
    const Model& viewModel() const { return *m_model; }
    // The rows shown; absent until the first successful load.
    const std::optional<Rows>& data() const { return m_model->rows; }
    const Record* recordAt(int row) const { return m_model->at(row); }
    int rowCount() const override { return m_model->count(); }

    // Shows these rows as a successful load would (the opener's rows of a list that loads none).
    // Before the view has loaded they are only kept, and the table shows them when it is made.
    void showRows(Rows rows)
    {
        if (!this->isViewLoaded()) {
            m_model->rows = std::move(rows);
            return;
        }
        m_model->updataBlock = platform::bound(this, [this] { this->listUpdated(); });
        m_model->rowsLoaded(std::move(rows));
    }

protected:
    template <class Style>
    RecordList(Style style, RecordSource<Record> source, QObject* parent)
        : Base(std::move(style), parent)
        , m_source(std::move(source))
        , m_model(std::make_shared<Model>())
    {
    }

    ui::TableViewCell* makeCell() const override { return m_source.makeCell(); }
    void showRow(ui::TableViewCell& cell, int row) const override
    {
        if (const Record* record = m_model->at(row))
            m_source.showRecord(cell, *record);
    }
    void fetchRows(std::function<void()> update) override
    {
        m_model->updataBlock = std::move(update);
        if (!m_source.fetch)
            return;
        // The callbacks share the model: a late reply still lands there.
        std::shared_ptr<Model> model = m_model;
        m_source.fetch([model](Rows& rows) { model->rowsLoaded(std::move(rows)); },
                       [model](qint64 code, const QString& message) { model->loadFailed(code, message); });
    }
    bool takeRemoteLoginFailure() override
    {
        if (m_model->otherlogincode != 9)
            return false;
        m_model->otherlogincode = 0;
        return true;
    }
    std::optional<std::pair<qint64, QString>> lastFailure() const override
    {
        if (!m_model->lastFailureCode)
            return std::nullopt;
        return std::make_pair(*m_model->lastFailureCode, m_model->lastFailureMessage);
    }
    void clearRows() override
    {
        if (m_model->rows)
            m_model->rows->clear();
    }

private:
    RecordSource<Record> m_source;
    std::shared_ptr<Model> m_model;
};

} // namespace app
