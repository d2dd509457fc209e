/*
 * Declares the three read-only cells of the HR record, each derived from EmployeeInfoCell. Each
 * one exposes its labels and text fields as public pointers, which stay null until its constructor
 * has built the column and filled them in list order. Its configure override then writes the
 * entry's values into those fields and keeps them read-only in both modes.
 */
#pragma once

#include "app/employee/EmployeeInfoCell.h"

namespace app {

// The identity document: two rows, never editable.
class IdentityInfoCell : public EmployeeInfoCell {
    Q_OBJECT
public:
    explicit IdentityInfoCell(QWidget* parent = nullptr);
    void configure(const Subproject* entry, bool isEditable) override;

    // Filled by the constructor, with the document type as the first row and the number as the
    // second.
    ui::Label* idTypeLabel = nullptr;
    ui::Label* idNumberLabel = nullptr;
    ui::TextField* idTypeTextField = nullptr;
    ui::TextField* idNumberTextField = nullptr;
};

// One family member or social relation: nine rows, never editable in place (the family dialog
// changes them). Its row highlights when tapped.
class FamilyInfoCell : public EmployeeInfoCell {
    Q_OBJECT
public:
    explicit FamilyInfoCell(QWidget* parent = nullptr);
    void configure(const Subproject* entry, bool isEditable) override;

    // The relationship, family name, given name and birth date labels carry the required marking;
    // the other five are plain.
    ui::Label* relationshipLabel = nullptr;
    ui::Label* namexLabel = nullptr;
    ui::Label* namemLabel = nullptr;
    ui::Label* genderLabel = nullptr;
    ui::Label* birthDateLabel = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Label* serviceUnitLabel = nullptr;
    ui::Label* aliveLabel = nullptr;
    ui::Label* notesLabel = nullptr;
    // Paired with the labels above in the same order; the field names keep the "Label" infix.
    ui::TextField* relationshipLabelTextField = nullptr;
    ui::TextField* namexLabelTextField = nullptr;
    ui::TextField* namemLabelTextField = nullptr;
    ui::TextField* genderLabelTextField = nullptr;
    ui::TextField* birthDateLabelTextField = nullptr;
    ui::TextField* titleLabelTextField = nullptr;
    ui::TextField* serviceUnitLabelTextField = nullptr;
    ui::TextField* aliveLabelTextField = nullptr;
    ui::TextField* notesLabelTextField = nullptr;
};

// One education record: nine rows, never editable.
class EducationInfoCell : public EmployeeInfoCell {
    Q_OBJECT
public:
    explicit EducationInfoCell(QWidget* parent = nullptr);
    void configure(const Subproject* entry, bool isEditable) override;

    // Each label pairs with the text field of the same prefix below and shows the Subproject
    // member of that name.
    ui::Label* slartLabel = nullptr;
    ui::Label* instiLabel = nullptr;
    ui::Label* slandLabel = nullptr;
    ui::Label* slabsLabel = nullptr;
    ui::Label* sltp1Label = nullptr;
    ui::Label* zmajorLabel = nullptr;
    // Paired with zfacultyTextField and Subproject::zfaculty in the row list.
    ui::Label* zfacultyabel = nullptr;
    ui::Label* zedusysLabel = nullptr;
    ui::Label* zengradeLabel = nullptr;
    ui::TextField* slartTextField = nullptr;
    ui::TextField* instiTextField = nullptr;
    ui::TextField* slandTextField = nullptr;
    ui::TextField* slabsTextField = nullptr;
    ui::TextField* sltp1TextField = nullptr;
    ui::TextField* zmajorTextField = nullptr;
    ui::TextField* zfacultyTextField = nullptr;
    ui::TextField* zedusysTextField = nullptr;
    ui::TextField* zengradeTextField = nullptr;
};

} // namespace app
