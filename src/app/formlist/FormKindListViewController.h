#pragma once

#include "app/core/AppResponse.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormListCell.h"
#include "app/formlist/FormListViewController.h"
#include "app/formlist/FormType.h"
#include "app/formlist/RecordList.h"
#include "platform/ui/Storyboard.h"

#include <functional>
#include <vector>

namespace app {

// What a form kind tells its four lists: how to load a list, which screen shows a form (it
// takes the listed record as a FormDetailScreen<Record>) and a record's form number.
template <class Record>
struct FormKind {
    using Rows = std::vector<Record>;
    QString listPath;
    std::function<void(const QString& key, ListSuccess<Record> success, Failure failure)> fetchList;
    QString formScreen;            // the form screen's storyboard identifier
    std::function<std::optional<QString>(const Record&)> formNumber;
};

// A form kind's list cell over its record: FormListCell filled from the record by the kind's
// text function, with the next-signer line or without. The kind's cell class passes its layout
// and text function; the per-list cell classes derive from that and only choose their layout.
template <class Record>
class FormRecordCell : public FormListCell {
public:
    using CellText = FormListCellText (*)(const Record& record, bool withNextSigner);

    const std::optional<Record>& model() const { return m_model; }
    // Fills the labels; an absent record changes nothing.
    void setModel(const std::optional<Record>& record)
    {
        m_model = record;
        if (record)
            showText(textOf(*record));
    }

protected:
    FormRecordCell(const Layout& layout, CellText cellText, bool withNextSigner, const QString& reuseIdentifier,
                   QWidget* parent)
        : FormListCell(layout, reuseIdentifier, parent)
        , m_cellText(cellText)
        , m_withNextSigner(withNextSigner)
    {
    }
    virtual FormListCellText textOf(const Record& record) const { return m_cellText(record, m_withNextSigner); }

private:
    std::optional<Record> m_model;
    CellText m_cellText;
    bool m_withNextSigner;
};

// One list of a kind: the list's style, the kind and its cells.
template <class Record>
struct FormListSetup {
    FormListStyle style;
    FormKind<Record> kind;
    std::function<FormListCell*()> makeCell;
    std::function<void(FormListCell&, const Record&)> showRecord;
};

// The setup of a kind's list drawn by `Cell` (a cell with setModel(record), such as a
// FormRecordCell), registered under the cell class's name.
template <class Cell, class Record>
FormListSetup<Record> formListSetup(const FormKind<Record>& kind, FormListKey key, double rowHeight,
                                    ListRefresh refresh, ListFailure failure,
                                    VoidTargetRead voidTargetRead = VoidTargetRead::afterEveryLoad)
{
    FormListStyle style;
    style.key = key;
    style.cellIdentifier = cellClassName<Cell>();
    style.rowHeight = rowHeight;
    style.refresh = refresh;
    style.failure = failure;
    style.voidTargetRead = voidTargetRead;
    return {style, kind, [] { return new Cell; },
            [](FormListCell& cell, const Record& record) { static_cast<Cell&>(cell).setModel(record); }};
}

// The list screen over a kind's record type; the per-list classes are one-line subclasses
// that pass their FormListSetup.
template <class Record>
class FormKindListViewController : public RecordList<Record, FormListViewController> {
    using Base = RecordList<Record, FormListViewController>;

public:
    explicit FormKindListViewController(FormListSetup<Record> setup, QObject* parent = nullptr)
        : Base(setup.style, source(setup), parent)
        , m_kind(std::move(setup.kind))
    {
    }

    const FormKind<Record>& kind() const { return m_kind; }
    std::optional<QString> rowFormNumber(int row) const override
    {
        const Record* record = this->recordAt(row);
        return record ? m_kind.formNumber(*record) : std::nullopt;
    }

protected:
    ui::ViewController* makeDetailScreen(int row) const override
    {
        const Record* record = this->recordAt(row);
        if (!record)
            return nullptr;
        ui::ViewController* screen = mainStoryboard().instantiate(m_kind.formScreen);
        if (!screen)
            return nullptr;
        if (auto* form = dynamic_cast<FormScreen*>(screen))
            form->setFormType(FormType::detail);
        if (auto* detail = dynamic_cast<FormDetailScreen<Record>*>(screen))
            detail->setDetailRecord(*record);
        return screen;
    }
    QString listPath() const override { return m_kind.listPath; }

private:
    static RecordSource<Record> source(const FormListSetup<Record>& setup)
    {
        const QString key = formListKeyText(setup.style.key);
        const auto fetchList = setup.kind.fetchList;
        const auto showRecord = setup.showRecord;
        return {[fetchList, key](auto success, Failure failure) { fetchList(key, std::move(success), std::move(failure)); },
                setup.makeCell,
                [showRecord](ui::TableViewCell& cell, const Record& record) {
                    showRecord(static_cast<FormListCell&>(cell), record);
                }};
    }

    FormKind<Record> m_kind;
};

} // namespace app
