#pragma once

#include "app/employee/EmployeeData.h"

#include "platform/ui/TableViewCell.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace ui {
class Label;
class TextField;
} // namespace ui

namespace app {

// A row of the HR record: one entry drawn by the cell of its section's kind. The screen calls
// configure() each time the row is shown; it fills the values and switches the cell between
// viewing and editing. Only the basic and the contact cells can be edited in place.
class EmployeeInfoCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit EmployeeInfoCell(QWidget* parent = nullptr);

    // No entry shows empty values. The base cell shows nothing.
    virtual void configure(const Subproject* entry, bool isEditable);
    bool isEditable() const { return m_isEditable; }

protected:
    bool m_isEditable = false;
};

// The label texts of the record's rows and their required mark: the words in blue, then a red
// "*" set a little lower.
void setPlainLabel(ui::Label* label, const QString& text);
void setRequiredLabel(ui::Label* label, const QString& text);

// A fixed column of rows, each a blue label on the left and a value field on the right with a
// hairline under it. Row k sits 44 × k points from the top; the column's height ends at the last
// field's bottom plus the bottom inset.
class LabelFieldColumn : public QWidget {
    Q_OBJECT
public:
    struct Metrics {
        int rows = 0;
        int gap = 8;           // between the label and its field
        int fieldHeight = 40;
        int bottomInset = 8;
    };
    LabelFieldColumn(const Metrics& metrics, QWidget* parent);

    ui::Label* label(int row) const { return m_labels[size_t(row)]; }
    ui::TextField* field(int row) const { return m_fields[size_t(row)]; }
    int contentHeight() const;

    QSize sizeHint() const override { return {375, contentHeight()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Metrics m_metrics;
    std::vector<ui::Label*> m_labels;
    std::vector<ui::TextField*> m_fields;
    std::vector<QWidget*> m_rules;
};

// The value fields' looks: clear, right-aligned, black, 16 points; editable ones take touches
// and show a line border, the others neither.
void setFieldEditable(ui::TextField* field, bool editable);

// A value of an entry, empty when the entry or the field is absent.
QString entryValue(const Subproject* entry, std::optional<QString> Subproject::*field);

} // namespace app
