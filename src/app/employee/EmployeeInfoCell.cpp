/*
 * Gives the record's rows a base cell that only remembers whether it is editable, plus shared
 * helpers for label texts, value fields and entry values. LabelFieldColumn builds all its labels,
 * fields and hairlines in its constructor. It places them by hand in resizeEvent, with no layout,
 * at a fixed row pitch. Its height is fixed once from contentHeight, so the row count cannot
 * change after construction.
 */
#include "app/employee/EmployeeInfoCell.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QVBoxLayout>

namespace app {

namespace {

// The pitch is the 40-point label plus 4 points, and the hairline sits at each label's bottom
// edge.
constexpr int kColumnRowPitch = 44;
constexpr int kColumnLabelLeading = 16;
constexpr int kColumnLabelWidth = 90;
constexpr int kColumnLabelHeight = 40;
constexpr int kColumnFieldTrailing = 16;

} // namespace

EmployeeInfoCell::EmployeeInfoCell(QWidget* parent)
    : ui::TableViewCell(ui::TableViewCell::Style::Default, {}, parent)
{
}

void EmployeeInfoCell::configure(const Subproject*, bool isEditable)
{
    // Only the flag is kept; the entry is ignored here.
    m_isEditable = isEditable;
}

void setPlainLabel(ui::Label* label, const QString& text)
{
    label->setTextColor(colors::pureBlue);
    label->setFont(systemFont17());
    label->setText(text);
}

void setRequiredLabel(ui::Label* label, const QString& text)
{
    label->setTextColor(colors::pureBlue);
    label->setFont(systemFont17());
    label->setAttributedText({{text, colors::pureBlue, systemFont17(), 0},
                              {QStringLiteral("*"), colors::pureRed, systemFont17(), -3}});
}

void setFieldEditable(ui::TextField* field, bool editable)
{
    field->setUserInteractionEnabled(editable);
    // A field that cannot be edited also shows no border, so viewing mode reads as plain text.
    field->setBorderStyle(editable ? ui::TextField::BorderStyle::Line : ui::TextField::BorderStyle::None);
}

QString entryValue(const Subproject* entry, std::optional<QString> Subproject::*field)
{
    if (!entry)
        return {};
    return (entry->*field).value_or(QString());
}

LabelFieldColumn::LabelFieldColumn(const Metrics& metrics, QWidget* parent)
    : QWidget(parent)
    , m_metrics(metrics)
{
    // Each row puts its label, field and hairline at the same index of the three vectors. label()
    // and field() index them unchecked, so a row must be below rows.
    for (int row = 0; row < metrics.rows; ++row) {
        auto* label = new ui::Label(this);
        label->setTextColor(colors::pureBlue);
        label->setFont(systemFont17());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* field = new ui::TextField(this);
        field->setBackgroundColor(Qt::transparent);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setTextColor(colors::black);
        field->setFont(systemFont16());
        // Fields start read-only; callers switch them with setFieldEditable.
        setFieldEditable(field, false);
        auto* rule = new QWidget(this);
        rule->setAutoFillBackground(true);
        QPalette palette = rule->palette();
        palette.setColor(QPalette::Window, colors::lightGray);
        rule->setPalette(palette);
        m_labels.push_back(label);
        m_fields.push_back(field);
        m_rules.push_back(rule);
    }
    setFixedHeight(contentHeight());
}

int LabelFieldColumn::contentHeight() const
{
    if (m_metrics.rows == 0)
        return m_metrics.bottomInset;
    // Example: 7 rows with fieldHeight 40 and bottomInset 8 give 44 × 6 + 40 + 8 = 312; no rows
    // gives just the inset.
    return kColumnRowPitch * (m_metrics.rows - 1) + m_metrics.fieldHeight + m_metrics.bottomInset;
}

void LabelFieldColumn::resizeEvent(QResizeEvent*)
{
    // Example: width 375 and gap 8 give fieldLeft 16 + 90 + 8 = 114 and fieldWidth 375 − 16 − 114
    // = 245; a width below 130 clamps the field to 0.
    const int fieldLeft = kColumnLabelLeading + kColumnLabelWidth + m_metrics.gap;
    const int fieldWidth = std::max(0, width() - kColumnFieldTrailing - fieldLeft);
    for (int row = 0; row < m_metrics.rows; ++row) {
        const int top = kColumnRowPitch * row;
        m_labels[size_t(row)]->setGeometry(kColumnLabelLeading, top, kColumnLabelWidth, kColumnLabelHeight);
        m_fields[size_t(row)]->setGeometry(fieldLeft, top, fieldWidth, m_metrics.fieldHeight);
        // The hairline is one pixel high and spans the whole width, flush left.
        m_rules[size_t(row)]->setGeometry(0, top + kColumnLabelHeight, width(), 1);
    }
}

} // namespace app
