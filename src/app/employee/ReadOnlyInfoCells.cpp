/*
 * Builds the three read-only cells from row tables. Each row pairs a label member, a field member,
 * the label text, a required flag and a Subproject member. buildColumn makes a LabelFieldColumn,
 * fills the cell's member pointers from it in list order and marks required labels once. fill
 * writes the remaining labels, locks every field and copies the entry's values on each configure.
 * Each cell expands the same macro in its constructor and in configure, so both walk the same
 * rows.
 */
#include "app/employee/ReadOnlyInfoCells.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

#include <initializer_list>

namespace app {

namespace {

// One row of a read-only cell: where its label and field go, the label's text (required ones
// are marked once, at creation) and the entry field it shows.
struct ReadOnlyRow {
    // Address of the cell's own label pointer; buildColumn writes through it and fill reads
    // through it.
    ui::Label** label;
    ui::TextField** field;
    const char* text;
    bool required;
    // Pointer to the Subproject member that this row's field shows, read through entryValue.
    std::optional<QString> Subproject::*value;
};

// The n-th row of the list takes the n-th label and field of the column, so the column must have
// at least as many rows as the list.
LabelFieldColumn* buildColumn(EmployeeInfoCell* cell, const LabelFieldColumn::Metrics& metrics,
                              std::initializer_list<ReadOnlyRow> rows)
{
    auto* column = new LabelFieldColumn(metrics, cell->contentView());
    // The column fills the cell's content view with no margins.
    auto* layout = new QVBoxLayout(cell->contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column);
    int index = 0;
    for (const ReadOnlyRow& row : rows) {
        *row.label = column->label(index);
        *row.field = column->field(index);
        // Required labels are marked here once and never rewritten by fill.
        if (row.required)
            setRequiredLabel(*row.label, QString::fromUtf8(row.text));
        ++index;
    }
    return column;
}

// Fields are made non-editable on every call, whatever mode the table is in.
void fill(const Subproject* entry, std::initializer_list<ReadOnlyRow> rows)
{
    for (const ReadOnlyRow& row : rows) {
        // Skipping required labels keeps the marking applied by buildColumn.
        if (!row.required)
            setPlainLabel(*row.label, QString::fromUtf8(row.text));
        setFieldEditable(*row.field, false);
        (*row.field)->setText(entryValue(entry, row.value));
    }
}

} // namespace

// Each cell's rows are listed once, so that its constructor and configure() read the same table.
#define OA_IDENTITY_ROWS                                                                          \
    {{&idTypeLabel, &idTypeTextField, "证件类型", false, &Subproject::ictyp},                     \
     {&idNumberLabel, &idNumberTextField, "证件号码", false, &Subproject::icnum}}

IdentityInfoCell::IdentityInfoCell(QWidget* parent)
    : EmployeeInfoCell(parent)
{
    // Identity rows do not highlight when tapped.
    setSelectionStyle(SelectionStyle::None);
    buildColumn(this, {2, 8, 40, 8}, OA_IDENTITY_ROWS);
}

void IdentityInfoCell::configure(const Subproject* entry, bool isEditable)
{
    // The base configure runs first; fill then sets the labels and fields on top of it.
    EmployeeInfoCell::configure(entry, isEditable);
    fill(entry, OA_IDENTITY_ROWS);
}

#define OA_FAMILY_ROWS                                                                            \
    {{&relationshipLabel, &relationshipLabelTextField, "成员关系", true, &Subproject::famsa},     \
     {&namexLabel, &namexLabelTextField, "姓        氏", true, &Subproject::fanam},              \
     {&namemLabel, &namemLabelTextField, "名        字", true, &Subproject::favor},              \
     {&genderLabel, &genderLabelTextField, "性        别", false, &Subproject::gender},          \
     {&birthDateLabel, &birthDateLabelTextField, "出生日期", true, &Subproject::fgbdt},          \
     {&titleLabel, &titleLabelTextField, "称        谓", false, &Subproject::ztitle},            \
     {&serviceUnitLabel, &serviceUnitLabelTextField, "服务单位", false, &Subproject::zsevorg},   \
     {&aliveLabel, &aliveLabelTextField, "存        殁", false, &Subproject::zalive},            \
     {&notesLabel, &notesLabelTextField, "联系方式", false, &Subproject::znotes}}

FamilyInfoCell::FamilyInfoCell(QWidget* parent)
    : EmployeeInfoCell(parent)
{
    // No selection style is set here, unlike the other two cells, so a tapped family row
    // highlights.
    buildColumn(this, {9, 0, 40, 0}, OA_FAMILY_ROWS);
}

void FamilyInfoCell::configure(const Subproject* entry, bool isEditable)
{
    EmployeeInfoCell::configure(entry, isEditable);
    fill(entry, OA_FAMILY_ROWS);
}

#define OA_EDUCATION_ROWS                                                                         \
    {{&slartLabel, &slartTextField, "学        历", false, &Subproject::slart},                  \
     {&instiLabel, &instiTextField, "学        校", false, &Subproject::insti},                  \
     {&slandLabel, &slandTextField, "国        家", false, &Subproject::sland},                  \
     {&slabsLabel, &slabsTextField, "学位名称", false, &Subproject::slabs},                      \
     {&sltp1Label, &sltp1TextField, "学位类别", false, &Subproject::sltp1},                      \
     {&zmajorLabel, &zmajorTextField, "专        业", false, &Subproject::zmajor},               \
     {&zfacultyabel, &zfacultyTextField, "院        系", false, &Subproject::zfaculty},          \
     {&zedusysLabel, &zedusysTextField, "学        制", false, &Subproject::zedusys},            \
     {&zengradeLabel, &zengradeTextField, "英语等级", false, &Subproject::zengrade}}

EducationInfoCell::EducationInfoCell(QWidget* parent)
    : EmployeeInfoCell(parent)
{
    // Education rows do not highlight when tapped.
    setSelectionStyle(SelectionStyle::None);
    buildColumn(this, {9, 8, 40, 8}, OA_EDUCATION_ROWS);
}

void EducationInfoCell::configure(const Subproject* entry, bool isEditable)
{
    EmployeeInfoCell::configure(entry, isEditable);
    fill(entry, OA_EDUCATION_ROWS);
}

} // namespace app
