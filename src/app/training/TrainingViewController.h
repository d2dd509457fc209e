/*
 * Declares the training query screen: a period-query controller that is also its own table data
 * source and delegate. The accessors expose its widgets, its mode and both stored results. submit
 * queries the server, and showResult stores a record without a request. Both go through the
 * private helpers, which keep the result for its mode and reload the table.
 */
#pragma once

#include "app/pay/PeriodQueryViewController.h"
#include "app/training/TrainingRecords.h"
#include "platform/ui/TableView.h"

#include <optional>

namespace app::training {

// "培训记录": the courses of one year or one month, queried for the current year on opening.
// A course opens its detail screen.
class TrainingViewController : public pay::PeriodQueryViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
    Q_OBJECT
public:
    explicit TrainingViewController(QObject* parent = nullptr);

    ui::TableView* tableView() const { return m_tableView; }
    ui::TextField* alltimetotal() const { return m_alltimetotal; }
    bool isYearQuery() const { return m_isYearQuery; }
    const QString& btype() const { return m_btype; }
    const std::optional<TrainingRecordsDataModel>& salarydetails() const { return m_salarydetails; }
    const std::optional<TrainingRecordsDataModel>& querySalary() const { return m_querySalary; }

    void submit() override;
    // Courses on screen as a successful query of the current mode leaves them.
    void showResult(const TrainingRecordsDataModel& record);

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void radioChosen(const std::optional<QString>& caption) override;
    ui::PeriodPickerSheet* periodSheetFor(ui::TextField* field) override;
    void applyPickedDate(ui::TextField* field, const ui::PeriodComponents& components) override;

private:
    void automaticQuery();
    void showRecord(const TrainingRecordsDataModel& record, bool yearly);
    void clearResults();
    const std::vector<Detailone>* courses() const;
    void reloadLater();

    // Guarded pointer: null before viewDidLoad and after the table is destroyed, which is why the
    // reload paths check it.
    QPointer<ui::TableView> m_tableView;
    // Result of the last monthly query; m_querySalary holds the yearly one. m_isYearQuery decides
    // which one is listed.
    std::optional<TrainingRecordsDataModel> m_salarydetails;
    std::optional<TrainingRecordsDataModel> m_querySalary;
    // Caption last chosen on the radio, or null when none is.
    std::optional<QString> m_RText;
    // "1" in yearly mode and empty in monthly mode; submit sets m_isYearQuery from it.
    QString m_btype;
    // Last values put in the period field for each mode, restored when that mode is chosen again.
    QString m_inityearmonth;
    QString m_inityear;
    bool m_isYearQuery = false;
};

} // namespace app::training
