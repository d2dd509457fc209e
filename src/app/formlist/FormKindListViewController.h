#pragma once

#include "app/core/AppResponse.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormListCell.h"
#include "app/formlist/FormListViewController.h"
#include "app/formlist/FormListViewModel.h"
#include "app/formlist/FormType.h"
#include "platform/ui/Storyboard.h"

#include <functional>
#include <memory>
#include <vector>

namespace app {

// What a form kind tells its four lists: how to load a list, which screen shows a form (it
// takes the listed record as a FormDetailScreen<Record>) and a record's form number.
template <class Record>
struct FormKind {
    using Rows = std::vector<Record>;
    QString listPath;
    std::function<void(const QString& key, std::function<void(const Rows&)> success, Failure failure)> fetchList;
    QString formScreen;            // the form screen's storyboard identifier
    std::function<std::optional<QString>(const Record&)> formNumber;
};

// One list of a kind: the list's style, the kind, its cell class and how a cell shows a record.
template <class Record>
struct FormListSetup {
    FormListStyle style;
    FormKind<Record> kind;
    std::function<FormListCell*()> makeCell;
    std::function<void(FormListCell&, const Record&)> showRecord;
};

// The list screen over a kind's record type; the per-list classes are one-line subclasses
// that pass their FormListSetup.
template <class Record>
class FormKindListViewController : public FormListViewController {
public:
    using ViewModel = FormListViewModel<Record>;

    ViewModel& viewModel() { return *m_viewModel; }
    const ViewModel& viewModel() const { return *m_viewModel; }
    const FormKind<Record>& kind() const { return m_setup.kind; }

protected:
    explicit FormKindListViewController(FormListSetup<Record> setup, QObject* parent = nullptr)
        : FormListViewController(setup.style, parent)
        , m_setup(std::move(setup))
        , m_viewModel(std::make_shared<ViewModel>())
    {
    }

    int rowCount() const override { return m_viewModel->count(); }
    FormListCell* makeCell() const override { return m_setup.makeCell(); }
    void showRow(FormListCell& cell, int row) const override
    {
        if (const Record* record = m_viewModel->at(row))
            m_setup.showRecord(cell, *record);
    }
    std::optional<QString> rowFormNumber(int row) const override
    {
        const Record* record = m_viewModel->at(row);
        return record ? m_setup.kind.formNumber(*record) : std::nullopt;
    }
    ui::ViewController* makeDetailScreen(int row) const override
    {
        const Record* record = m_viewModel->at(row);
        if (!record)
            return nullptr;
        ui::ViewController* screen = mainStoryboard().instantiate(m_setup.kind.formScreen);
        if (!screen)
            return nullptr;
        if (auto* form = dynamic_cast<FormScreen*>(screen))
            form->setFormType(FormType::detail);
        if (auto* detail = dynamic_cast<FormDetailScreen<Record>*>(screen))
            detail->setDetailRecord(*record);
        return screen;
    }
    QString listPath() const override { return m_setup.kind.listPath; }
    void fetchRows(const QString& key, std::function<void()> update) override
    {
        m_viewModel->updataBlock = std::move(update);
        // The callbacks share the model: a late reply still lands there.
        std::shared_ptr<ViewModel> model = m_viewModel;
        m_setup.kind.fetchList(
            key, [model](const std::vector<Record>& rows) { model->rowsLoaded(rows); },
            [model](qint64 code, const QString& message) { model->loadFailed(code, message); });
    }
    bool takeRemoteLoginFailure() override
    {
        if (m_viewModel->otherlogincode != 9)
            return false;
        m_viewModel->otherlogincode = 0;
        return true;
    }
    std::optional<std::pair<qint64, QString>> lastFailure() const override
    {
        if (!m_viewModel->lastFailureCode)
            return std::nullopt;
        return std::make_pair(*m_viewModel->lastFailureCode, m_viewModel->lastFailureMessage);
    }
    void clearRows() override
    {
        if (m_viewModel->rows)
            m_viewModel->rows->clear();
    }

private:
    FormListSetup<Record> m_setup;
    std::shared_ptr<ViewModel> m_viewModel;
};

} // namespace app
