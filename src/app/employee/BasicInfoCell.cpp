/*
 * Shows an employee's seven basic fields as labels beside text fields, and only the marital status
 * field can ever be edited. That field gets its input from a wheel of the five option words, with
 * a cancel/done bar above it. When editing begins, the wheel moves to the field's current word.
 * Done writes the selected word, ends editing and reports the text through onMaritalStatusChange.
 * Cancel only ends editing.
 */
#include "app/employee/BasicInfoCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WheelView.h"

#include <QVBoxLayout>

namespace app {

BasicInfoCell::BasicInfoCell(QWidget* parent)
    : EmployeeInfoCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    // The loop below reads the column's rows in order, so row 0 is the name and row 6 the
    // education.
    auto* column = new LabelFieldColumn({7, 8, 36, 8}, contentView());
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column);

    ui::Label** labels[] = {&nameLabel, &genderLabel, &birthDateLabel, &nationalityLabel,
                            &maritalStatusLabel, &hometownLabel, &educationLabel};
    ui::TextField** fields[] = {&nameTextField, &genderTextField, &birthDateTextField,
                                &nationalityTextField, &maritalStatusTextField,
                                &hometownTextField, &educationTextField};
    // Seven is the length of both arrays, so labels[row] and fields[row] always come from the same
    // row of the column.
    for (int row = 0; row < 7; ++row) {
        *labels[row] = column->label(row);
        *fields[row] = column->field(row);
    }
    setRequiredLabel(maritalStatusLabel, QStringLiteral("婚姻状况"));

    maritalStatusPicker = new ui::WheelView;
    maritalStatusPicker->setTitles(maritalStatusOptions);
    // Each row the user turns the wheel to is written into the field at once. QStringList::value
    // gives an empty string for a row outside the five.
    maritalStatusPicker->onSelect = [this](int row) {
        maritalStatusTextField->setText(maritalStatusOptions.value(row));
    };
    maritalStatusTextField->setInputView(maritalStatusPicker);
    m_toolbar = new ui::PickerToolbar;
    m_toolbar->onCancel = [this](ui::Responder*) { cancelPicker(); };
    m_toolbar->onDone = [this](ui::Responder*) { donePicker(); };
    maritalStatusTextField->setInputAccessoryView(m_toolbar);
    // The wheel opens on the field's value, so Done on an untouched wheel keeps what is there.
    maritalStatusTextField->didBeginEditing = [this](ui::TextField* field) {
        // A text that is not one of the five words, such as an empty one, gives -1 and leaves the
        // wheel where it was.
        const int row = maritalStatusOptions.indexOf(field->text());
        if (row >= 0)
            maritalStatusPicker->selectRow(row);
    };
}

void BasicInfoCell::configure(const Subproject* entry, bool isEditable)
{
    EmployeeInfoCell::configure(entry, isEditable);
    // These six fields only display their values; isEditable affects just the marital status
    // field.
    for (ui::TextField* field : {nameTextField, genderTextField, birthDateTextField, nationalityTextField,
                                 hometownTextField, educationTextField})
        setFieldEditable(field, false);
    setFieldEditable(maritalStatusTextField, isEditable);

    setPlainLabel(nameLabel, QStringLiteral("姓        名"));
    setPlainLabel(genderLabel, QStringLiteral("性        别"));
    setPlainLabel(birthDateLabel, QStringLiteral("出生日期"));
    setPlainLabel(nationalityLabel, QStringLiteral("民        族"));
    setPlainLabel(hometownLabel, QStringLiteral("籍        贯"));
    setPlainLabel(educationLabel, QStringLiteral("最高学历"));

    nameTextField->setText(entryValue(entry, &Subproject::sname));
    genderTextField->setText(entryValue(entry, &Subproject::zgesch));
    birthDateTextField->setText(entryValue(entry, &Subproject::zgbdat));
    nationalityTextField->setText(entryValue(entry, &Subproject::zracky));
    maritalStatusTextField->setText(entryValue(entry, &Subproject::zfamst));
    hometownTextField->setText(entryValue(entry, &Subproject::zhtown));
    educationTextField->setText(entryValue(entry, &Subproject::zeducation));
}

void BasicInfoCell::donePicker()
{
    // The word is read from the wheel again, not taken from the live updates. Editing ends before
    // the callback runs, and the callback gets the field's text in an optional that always holds a
    // value.
    maritalStatusTextField->setText(maritalStatusOptions.value(maritalStatusPicker->selectedRow()));
    maritalStatusTextField->resignFirstResponder();
    if (onMaritalStatusChange)
        onMaritalStatusChange(maritalStatusTextField->text());
}

void BasicInfoCell::cancelPicker()
{
    maritalStatusTextField->resignFirstResponder();
}

} // namespace app
