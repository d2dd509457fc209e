#pragma once

#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/gongwupaiche/PaicheData.h"
#include "platform/ui/DateTimePickerSheet.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace app {

class CheckButtonRow;
class LabelRow;
class LabelTitleRow;
class PickFieldRow;
class SectionMaker;
class TextFieldRow;
class TextViewCell;
class TextViewRow;

// The official-vehicle form: the reason, the start and end of the trip picked on the date-time
// wheels, the ways of the trip (接人 and 送人) with both places, the passengers, the matters
// handed to the driver and the reviewers. In detail mode it shows a listed form read-only, with
// the driver, the plate and the car-pool mark. The huiban mode shows a listed form the same way
// but leaves the passengers, the matters, the times, the driver and the plate open, each in a
// thin rounded border; nothing is sent from it.
//
// Every value the form shows lives in its rows; the checks and the request read the rows. While
// the passengers or the matters area is edited, the form rises above the keyboard.
class PaicheShenqingViewController : public FormBaseViewController, public FormDetailScreen<PaicheData> {
    Q_OBJECT
public:
    explicit PaicheShenqingViewController(QObject* parent = nullptr);
    ~PaicheShenqingViewController() override;

    // The form's three modes; the workflow's own FormType names the first and the last.
    enum class Mode { create, huiban, detail };
    Mode mode() const { return m_mode; }
    // Set by the opener before the view loads (huiban takes the record like detail).
    void setMode(Mode mode);
    void setFormType(FormType type) override;

    // Set by the opener before the view loads.
    std::optional<PaicheData> paichedetailmodel;
    void setDetailRecord(const PaicheData& record) override { paichedetailmodel = record; }

    static constexpr int kAreaLimit = 45;
    static constexpr double kLiftRowHeight = 90;   // how much of a lifted area's row must show

    // The values the checks and the request read, from the rows.
    QString reasonText() const, startText() const, endText() const, jierenAddress() const,
        songrenAddress() const, passengersText() const, mattersText() const;
    bool jierenChecked() const, songrenChecked() const;
    QString reviewersText() const { return m_reviewers.text(); }
    // The way of the trip: "接人,送人", "接人", "送人" or empty.
    QString jierenText() const;
    // A picked time's date "yyyy/MM/dd", hour "HH" and minute "mm" (empty when none is picked).
    struct TimeParts {
        QString date, hour, minute;
    };
    static TimeParts timeParts(const QString& shown);

    // The rows (for the screen's own tests and snapshots).
    LabelTitleRow* companyRow() const { return m_companyRow.get(); }
    LabelTitleRow* formNameRow() const { return m_formNameRow.get(); }
    LabelRow* statusRow() const { return m_statusRow.get(); }
    TextViewRow* reasonRow() const { return m_reasonRow.get(); }
    TextViewRow* passengersRow() const { return m_passengersRow.get(); }
    TextViewRow* mattersRow() const { return m_mattersRow.get(); }
    PickFieldRow* startRow() const { return m_startRow.get(); }
    PickFieldRow* endRow() const { return m_endRow.get(); }
    // "派车方式": the 接人 and 送人 boxes (only the ways taken, ticked, in a listed form).
    CheckButtonRow* wayRow() const { return m_wayRow.get(); }
    // The car-pool mark, shown ticked in a listed form of a shared car.
    CheckButtonRow* bingcheRow() const { return m_bingcheRow.get(); }
    TextFieldRow* jierenAddressRow() const { return m_jierenAddressRow.get(); }
    TextFieldRow* songrenAddressRow() const { return m_songrenAddressRow.get(); }
    TextFieldRow* driverRow() const { return m_driverRow.get(); }
    TextFieldRow* plateRow() const { return m_plateRow.get(); }
    PickFieldRow* reviewerRow() const { return m_reviewers.row().get(); }
    bool isRowShown(const RowMaker* row) const { return formMaker()->indexPathOf(row).has_value(); }

    // Which text area has the keyboard: "1" reason, "2" passengers, "3" matters, empty for none.
    const QString& jiaodian() const { return m_jiaodian; }
    // How far the form is lifted now (0 or negative).
    double lift() const { return contentLift(); }

    // The sheet now open (null when none).
    ui::DateTimePickerSheet* dateTimePicker() const { return m_picker; }

    // Actions, as the rows and the button send them.
    void selectstartdatetime();
    void selectenddatetime();
    // A tap on the 接人 box, and on the 送人 box.
    void checkButton();
    void checkButtons();
    // The picker's answer for the time the last opened picker was for; none changes nothing.
    void applyPickedDate(const std::optional<ui::DateComponents>& components);
    void saveAndSend();
    void selectChangyong(const QStringList& names) { m_reviewers.selectChangyong(names); }
    void clearReviewers() { m_reviewers.clear(); }
    void dismissKeyboard();

protected:
    void viewDidLoad() override;
    // A touch outside the rows puts the keyboard and the lift away.
    void touchesBegan(const ui::Touch& touch) override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;
    void supervisorArrived(bool applicantIsSupervisor) override;

private:
    void buildRows();
    void setupCreate();
    void setupHuiban();
    void fillDetail();
    void lockDetail();
    void toggleWay(int index);
    void watchArea(TextViewRow& row, const QString& which);
    void keyboardFrameChanged(const QRect& frame);
    void showDateTimePicker();
    void submitPaiche();

    std::shared_ptr<SectionMaker> m_section;
    std::shared_ptr<LabelTitleRow> m_companyRow, m_formNameRow;
    std::shared_ptr<LabelRow> m_statusRow;
    std::shared_ptr<TextViewRow> m_reasonRow, m_passengersRow, m_mattersRow;
    std::shared_ptr<PickFieldRow> m_startRow, m_endRow;
    std::shared_ptr<CheckButtonRow> m_wayRow, m_bingcheRow;
    std::shared_ptr<TextFieldRow> m_jierenAddressRow, m_songrenAddressRow, m_driverRow, m_plateRow;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_reason, m_passengers, m_matters;
    ReviewerField m_reviewers{this};

    Mode m_mode = Mode::create;
    QString m_flag = QStringLiteral("1");
    QString m_jiaodian;
    QPointer<ui::DateTimePickerSheet> m_picker;
};

} // namespace app
