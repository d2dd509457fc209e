#pragma once

#include "app/pay/PeriodQueryViewController.h"
#include "app/pay/SalaryRecords.h"
#include "platform/ui/ExpandableTableView.h"

#include <optional>

namespace app::pay {

// "薪资查询": a month's pay statement or a bonus statement of one of four types, shown as lines
// that open to their sub-items. Each type keeps its own last period while the screen lives.
class SalaryInfoViewController : public PeriodQueryViewController,
                                 public ui::ExpandableTableDelegate {
    Q_OBJECT
public:
    explicit SalaryInfoViewController(QObject* parent = nullptr);

    ui::ExpandableTableView* tableView() const { return m_tableView; }
    ui::TextField* performanceYearText() const { return m_performanceYearText; }
    ui::TextField* performanceQuarterText() const { return m_performanceQuarterText; }
    QWidget* yearMonthView() const { return m_yearMonthView; }
    QWidget* performanceView() const { return m_performanceView; }
    const QString& bytype() const { return m_bytype; }
    const std::optional<SalaryDetail>& salarydetails() const { return m_salarydetails; }
    const std::optional<QuerySalary>& querySalary() const { return m_querySalary; }

    void submit() override;
    // A statement on screen as a successful query leaves it (the snapshot tool's samples).
    void showResult(const SalaryDetail& record);

    int numberOfParentRows(ui::ExpandableTableView&) override;
    ui::TableViewCell* parentCell(ui::ExpandableTableView&, int parent) override;
    bool canOpen(ui::ExpandableTableView&, int parent) override;
    std::vector<ui::TableViewCell*> expandedCells(ui::ExpandableTableView&, int parent) override;
    double expandedRowHeight(ui::ExpandableTableView&, int parent, int child) override;
    void parentRowClosed(ui::ExpandableTableView&, int parent, ui::TableViewCell* cell) override;

protected:
    void viewDidLoad() override;
    void radioChosen(const std::optional<QString>& caption) override;
    ui::PeriodPickerSheet* periodSheetFor(ui::TextField* field) override;
    void applyPickedDate(ui::TextField* field, const ui::PeriodComponents& components) override;

private:
    void setupInitialYearMonth();
    void showYearType(const QString& type, QString& remembered, const QString& fallback);
    // The shown result's line captions and whether the line opens; nothing past the end.
    std::optional<QString> lineTitle(int line) const;
    std::optional<QString> lineData(int line) const;
    int lineCount() const;
    void clearLines();
    void queryFailed(const QString& type, qint64 code, const QString& message);

    QPointer<ui::ExpandableTableView> m_tableView;
    QString m_bytype;
    std::optional<QString> m_RText;
    std::optional<SalaryDetail> m_salarydetails;
    std::optional<QuerySalary> m_querySalary;
    QString m_inityearmonth, m_inityear, m_inityeara, m_inityearb;
    QString m_performanceYear, m_performanceQuarter;
};

} // namespace app::pay
