#pragma once

#include "app/delegation/DelegationRecords.h"
#include "app/delegation/myAgentACMDelegate.h"
#include "app/formmakers/FormTableViewController.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/StringPickerSheet.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace ui {
class Button;
}

namespace app {

class ButtonFooter;
class LabelPerRow;
class LabelRow;
class LabelTitleRow;
class SwitchRow;

// "Notes代理人": for one company at a time, the general, document and petition agents, each
// with a period and a switch; saved for the shown company or, with "同步所有公司" on, for
// every company.
//
// The values live in the rows' cells: the company in the company row's title label, agents and
// dates in the subtitle labels, the switches in the switch controls. The save reads them there.
class NotesagentViewController : public FormTableViewController, public myAgentACMDelegate {
    Q_OBJECT
public:
    explicit NotesagentViewController(QObject* parent = nullptr);
    ~NotesagentViewController() override;

    // The agent kinds, in form order.
    enum class Kind { general, document, petition };

    const std::optional<QueryCompany>& queryCompanyModel() const { return m_queryCompanyModel; }
    const std::optional<CheckDLRForApplyManResponse>& checkDLRForApplyManResponseModel() const
    {
        return m_checkDLRForApplyManResponseModel;
    }
    // The date stored for a date code "01".."06" (the last picked or filled), or none.
    std::optional<QString> storedDate(const QString& code) const;
    QString flag() const { return m_flag; }

    // What the form shows.
    QString companyShown() const;
    QString agentShown(Kind kind) const;
    QString startShown(Kind kind) const;
    QString endShown(Kind kind) const;
    bool switchOn(Kind kind) const;
    bool allCompaniesOn() const;
    void setSwitch(Kind kind, bool on);
    void setAllCompanies(bool on);

    LabelTitleRow& companyNameRow() const { return *m_companyNameRow; }
    LabelPerRow& agentRow(Kind kind) const;
    LabelPerRow& startRow(Kind kind) const;
    LabelPerRow& endRow(Kind kind) const;
    SwitchRow& toggleRow(Kind kind) const;
    SwitchRow& alltoggleRow() const { return *m_alltoggleRow; }
    ui::Button* saveButton() const;
    ui::Button* clearButton() const;
    ui::StringPickerSheet* companyPicker() const { return m_companyPicker; }
    ui::DatePickerSheet* datePicker() const { return m_datePicker; }

    // The screen's actions, as their taps run them.
    void showCompanyPicker();
    void companySelected(const std::optional<QString>& company);
    void openAgentPicker(const QString& typeflag);
    void openStartDatePicker(const QString& code);
    void openEndDatePicker(const QString& code);
    void dateSelected(const QString& value);
    void clearAgents();
    void saveAgents();
    void submitAgents(const QString& company);

    void selectAgent(const QString& text, const QString& typeflag) override;

protected:
    void viewDidLoad() override;

private:
    struct KindRows;
    void setUpRows();
    void styleRows();
    void loadCompanies();
    void loadSettings(const QString& company);
    void fillAgentSettings(const QString& company);
    void showDatePicker(const QDate& minimum, const QDate& maximum);
    void setSaveEnabled(bool enabled);
    const KindRows& rows(Kind kind) const;
    LabelPerRow* dateRow(const QString& code) const;
    QString* dateField(const QString& code);

    std::optional<QueryCompany> m_queryCompanyModel;
    std::optional<CheckDLRForApplyManResponse> m_checkDLRForApplyManResponseModel;
    QString m_startdate, m_enddate, m_gstartdate, m_genddate, m_qstartdate, m_qenddate;
    QString m_flag = QStringLiteral("01");
    // The company of the newest settings request: a reply for another one is dropped.
    QString m_requestedCompany;
    int m_pendingLoads = 0;

    std::shared_ptr<LabelTitleRow> m_companyNameRow;
    std::unique_ptr<KindRows> m_kinds[3];
    std::shared_ptr<SwitchRow> m_alltoggleRow;
    std::shared_ptr<LabelRow> m_spacerRow;
    std::shared_ptr<ButtonFooter> m_saveRow;
    std::shared_ptr<ButtonFooter> m_saveallRow;
    QPointer<ui::StringPickerSheet> m_companyPicker;
    QPointer<ui::DatePickerSheet> m_datePicker;
};

} // namespace app
