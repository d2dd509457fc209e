#pragma once

#include "app/pay/SalaryRecords.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QPointer>

#include <optional>
#include <vector>

namespace app::pay {

// The older "薪资查询": employee number, a period from the year-month sheet, four type radio
// buttons, a query button and a block of company, name and totals labels. A successful reply is
// kept; no label is filled from it, and a failure blanks the company and totals labels.
class SalaryViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit SalaryViewController(QObject* parent = nullptr);

    ui::TextField* empnotext() const { return m_empnotext; }
    ui::TextField* selectdateym() const { return m_selectdateym; }
    ui::Button* salaryQuery() const { return m_salaryQuery; }
    ui::Button* radioButton(const QString& caption) const;
    QLabel* company() const { return m_company; }
    QLabel* username() const { return m_username; }
    QList<QLabel*> totalsLabels() const;
    const QString& bytype() const { return m_bytype; }
    const std::vector<QuerySalary>& querySalary() const { return m_querySalary; }

    void onRadioButton(ui::Button* sender);
    void submit();
    // The year-month sheet's completion: "yyyyMM", or empty when cancelled.
    void applyPickedMonth(const QString& text);
    void clearTotals();

protected:
    void viewDidLoad() override;
    void touchesBegan(const ui::Touch& touch) override;

private:
    void dismissKeyboard();
    QLabel* addResultRow(QWidget* parent, const QString& caption);

    QPointer<ui::TextField> m_empnotext;
    QPointer<ui::TextField> m_selectdateym;
    QPointer<ui::Button> m_salaryQuery;
    QPointer<QLabel> m_company, m_username, m_yfhjlabel, m_ykhjlabel, m_zxkchjlabel, m_sfhjlabel,
        m_jjjelabel;
    QList<QPointer<ui::Button>> m_radios;
    QString m_bytype;
    std::optional<QString> m_RText;
    std::vector<QuerySalary> m_querySalary;
};

} // namespace app::pay
