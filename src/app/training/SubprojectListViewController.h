#pragma once

#include "app/training/TrainingRecords.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <vector>

namespace app::training {

// A plain list of sub-projects, five lines each. Nothing in the app opens it.
class SubprojectListViewController : public ui::ViewController, public ui::TableViewDataSource {
    Q_OBJECT
public:
    explicit SubprojectListViewController(QObject* parent = nullptr);

    std::vector<Subprojectone> subprojects;

    ui::TableView* tableView() const { return m_tableView; }
    // The five lines of one sub-project; an absent value shows as "-".
    static QString linesOf(const Subprojectone& subproject);

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QPointer<ui::TableView> m_tableView;
};

} // namespace app::training
