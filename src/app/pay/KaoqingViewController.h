/*
 * Declares the attendance screen, which adds to PeriodQueryViewController's inputs a three-way
 * choice of query and an ExpandableTableView it feeds as its own delegate. m_btype selects the
 * kind (empty for monthly, "1" for yearly, "2" for clock-in) and picks which stored result the
 * table shows: monthly replies go to m_salarydetails, the others to m_querySalary.
 */
#pragma once

#include "app/pay/KaoqingRecords.h"
#include "app/pay/PeriodQueryViewController.h"
#include "app/pay/SalaryCells.h"
#include "platform/ui/ExpandableTableView.h"

#include <optional>

namespace app::pay {

// "考勤查询": a month's or a year's attendance summary, or the clock-in records, one line a row.
class KaoqingViewController : public PeriodQueryViewController, public ui::ExpandableTableDelegate {
    Q_OBJECT
public:
    explicit KaoqingViewController(QObject* parent = nullptr);

    ui::ExpandableTableView* tableView() const { return m_tableView; }
    const QString& btype() const { return m_btype; }
    const std::optional<KaoqingDetail>& salarydetails() const { return m_salarydetails; }
    const std::optional<KaoqingDetail>& querySalary() const { return m_querySalary; }

    void submit() override;
    // Lines on screen as a successful query of the current kind leaves them.
    void showResult(const KaoqingDetail& record);

    int numberOfParentRows(ui::ExpandableTableView&) override;
    ui::TableViewCell* parentCell(ui::ExpandableTableView&, int parent) override;
    double parentRowHeight(ui::ExpandableTableView&, int parent) override;
    std::vector<ui::TableViewCell*> expandedCells(ui::ExpandableTableView&, int parent) override;
    void parentRowClosed(ui::ExpandableTableView&, int parent, ui::TableViewCell* cell) override;

protected:
    void viewDidLoad() override;
    void radioChosen(const std::optional<QString>& caption) override;
    ui::PeriodPickerSheet* periodSheetFor(ui::TextField* field) override;
    void applyPickedDate(ui::TextField* field, const ui::PeriodComponents& components) override;

private:
    const std::optional<KaoqingDetail>& resultInView() const;
    // Clock-in hides the period row and wraps the row titles.
    bool isClockIn() const { return m_btype == QStringLiteral("2"); }

    QPointer<ui::ExpandableTableView> m_tableView;
    QString m_btype;
    std::optional<QString> m_RText;
    // The last period picked for each kind, restored when the user switches back to it.
    QString m_inityearmonth, m_inityear;
    std::optional<KaoqingDetail> m_salarydetails;
    std::optional<KaoqingDetail> m_querySalary;
    // An off-screen cell, made on first need, used only to measure clock-in row heights.
    std::unique_ptr<FoldingParentCell> m_measure;
};

} // namespace app::pay
