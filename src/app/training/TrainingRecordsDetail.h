#pragma once

#include "app/formlist/FormRows.h"
#include "app/formmakers/FormTableViewController.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/training/TrainingRecords.h"

#include <memory>
#include <vector>

namespace app::training {

// "培训记录" of one course: the company and the course name as two centred headings, then the
// first sub-project's data in ten labelled rows. Read-only.
class TrainingRecordsDetail : public FormTableViewController {
    Q_OBJECT
public:
    explicit TrainingRecordsDetail(QObject* parent = nullptr);

    // Takes the tapped course; done before the screen is shown.
    void setCourse(const Detailone& course);

    std::vector<Subprojectone> subprojects;

    std::shared_ptr<LabelTitleRow> companyNameRow = formrows::heading(22);
    std::shared_ptr<LabelTitleRow> formNameRow = formrows::heading(20);
    std::shared_ptr<LabelRow> begdateRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> begtimeRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> enddateRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> endtimeRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> classmodeRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> ifpassRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> trainclassRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> traintypeRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> volRow = std::make_shared<LabelRow>();
    std::shared_ptr<LabelRow> lecturerRow = std::make_shared<LabelRow>();

protected:
    void viewDidLoad() override;
};

} // namespace app::training
