/*
 * Shows one training course read-only: two heading rows hold the company and the course name, and
 * ten label rows hold the first sub-project's fields. setCourse fills the row contents.
 * viewDidLoad gives the label rows their captions and puts all rows into one section. On label
 * rows the two touch different properties (subTitle versus title), so either may run first. The
 * rows are created with the controller, so both methods can reach them.
 */
#include "app/training/TrainingRecordsDetail.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/SectionMaker.h"

namespace app::training {

namespace {

// Leaves the row's earlier subtitle in place when the field is absent, so a missing value never
// blanks a row that is already filled.
void setIfPresent(LabelRow& row, const std::optional<QString>& value)
{
    if (value)
        row.subTitle = *value;
}

} // namespace

TrainingRecordsDetail::TrainingRecordsDetail(QObject* parent) : FormTableViewController(ui::TableView::Style::Plain, parent) {}

void TrainingRecordsDetail::setCourse(const Detailone& course)
{
    // A course with no sub-project list is treated like one with an empty list. Only the first
    // entry is shown; the whole list is still kept in subprojects.
    subprojects = course.subproject.value_or(std::vector<Subprojectone>{});
    if (!subprojects.empty()) {
        const Subprojectone& first = subprojects.front();
        if (first.company)
            companyNameRow->title = *first.company;
        if (course.trainname)
            formNameRow->title = *course.trainname;
        setIfPresent(*begdateRow, first.begdate);
        setIfPresent(*begtimeRow, first.begtime);
        setIfPresent(*endtimeRow, first.endtime);
        setIfPresent(*classmodeRow, first.classmode);
        setIfPresent(*ifpassRow, first.ifpass);
        setIfPresent(*trainclassRow, first.trainclass);
        setIfPresent(*traintypeRow, first.traintype);
        setIfPresent(*volRow, first.vol);
        setIfPresent(*lecturerRow, first.lecturer);
        setIfPresent(*enddateRow, first.enddate);
        return;
    }
    // No sub-project: every row is emptied explicitly so nothing from an earlier course stays
    // visible, and only the course name can still show.
    companyNameRow->title = QString();
    formNameRow->title = course.trainname.value_or(QString());
    for (LabelRow* row : {begdateRow.get(), begtimeRow.get(), enddateRow.get(), endtimeRow.get(),
                          classmodeRow.get(), ifpassRow.get(), trainclassRow.get(), traintypeRow.get(),
                          volRow.get(), lecturerRow.get()})
        row->subTitle = QString();
}

void TrainingRecordsDetail::viewDidLoad()
{
    FormTableViewController::viewDidLoad();
    setTitle(QStringLiteral("培训记录"));
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::white),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::black),
                     QStringLiteral("返回"));

    // This order only pairs rows with captions; the section list below decides what shows where.
    // For example, the type row is ninth here but third on screen.
    const std::pair<LabelRow*, const char*> labelled[] = {
        {begdateRow.get(), "开始日期"},   {begtimeRow.get(), "开始时间"},
        {enddateRow.get(), "结束日期"},   {endtimeRow.get(), "结束时间"},
        {classmodeRow.get(), "授课形式"}, {lecturerRow.get(), "讲        师"},
        {ifpassRow.get(), "是否合格"},    {trainclassRow.get(), "主办单位"},
        {traintypeRow.get(), "培训类别"}, {volRow.get(), "期        数"},
    };
    for (const auto& [row, title] : labelled) {
        row->title = QString::fromUtf8(title);
        row->cellInstance()->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    // A trailing row with no text and no selection, added as the section's last row after the end
    // time.
    auto blank = std::make_shared<LabelRow>();
    blank->title = QString();
    blank->subTitle = QString();
    blank->cellInstance()->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);

    formMaker()->append(std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        companyNameRow, formNameRow, traintypeRow, classmodeRow, lecturerRow, trainclassRow, volRow,
        ifpassRow, begdateRow, begtimeRow, enddateRow, endtimeRow, blank}));
    formMaker()->reload();
}

} // namespace app::training
