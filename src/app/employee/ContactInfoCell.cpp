/*
 * Lays out five labelled text views for an employee's contact data, each in its own row with a
 * grey rule beneath it. The emergency-contact view has a placeholder that shows only while that
 * view is empty. configure sets each view's editability, border and text from the entry, then
 * reports all five texts once. Every user edit goes through textViewDidChange, which lays out the
 * rows again and lets the enclosing table measure the row once more. It then refreshes the
 * placeholder and reports the texts again.
 */
#include "app/employee/ContactInfoCell.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr int kContactSideInset = 16;
constexpr int kContactRowMargin = 8;
constexpr int kContactLabelWidth = 100;

// Makes a 1-pixel rule in light grey. autoFillBackground is what makes the palette's Window colour
// actually paint.
QWidget* hairline(QWidget* parent)
{
    auto* rule = new QWidget(parent);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, colors::lightGray);
    rule->setPalette(palette);
    return rule;
}

// Walks up the parent chain and returns the nearest TableView. It returns null while the cell sits
// in no table, and then no row is measured again.
ui::TableView* enclosingTable(const QWidget* widget)
{
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* table = qobject_cast<ui::TableView*>(w))
            return table;
    }
    return nullptr;
}

} // namespace

ContactInfoCell::ContactInfoCell(QWidget* parent)
    : EmployeeInfoCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    auto* stack = new QVBoxLayout(contentView());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    struct RowSpec {
        ui::Label** label;
        ui::TextView** view;
        const char* text;
    };
    const RowSpec rows[] = {
        {&cityLabel, &cityTextView, "户口地址"},
        {&addressLabel, &addressTextView, "现住地址"},
        {&phoneLabel, &phoneTextView, "手机号码"},
        {&emailLabel, &emailTextView, "个人邮箱"},
        {&sosnameLabel, &sosnameTextView, "紧急联络人"},
    };
    // Each spec makes one horizontal row: a label 100 wide, then the text view with stretch 1 so
    // it takes the rest of the width. A rule follows every row, including the last.
    for (const RowSpec& spec : rows) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(kContactSideInset, kContactRowMargin, kContactSideInset, kContactRowMargin);
        row->setSpacing(0);
        auto* label = new ui::Label(contentView());
        label->setFixedWidth(kContactLabelWidth);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setRequiredLabel(label, QString::fromUtf8(spec.text));
        auto* view = new ui::TextView(contentView());
        view->setBackgroundColor(Qt::transparent);
        view->setTextAlignment(Qt::AlignRight);
        view->setTextColor(colors::black);
        view->setTextFont(systemFont16());
        // With scrolling off, the view grows to fit its text instead of scrolling inside a fixed
        // height, which is what lets the row's height change.
        view->setScrollEnabled(false);
        view->setTextContainerInset(QMarginsF(0, 8, 0, 8));
        view->didChange = [this](ui::TextView* changed) { textViewDidChange(changed); };
        row->addWidget(label, 0, Qt::AlignVCenter);
        row->addWidget(view, 1, Qt::AlignVCenter);
        stack->addLayout(row);
        stack->addWidget(hairline(contentView()));
        *spec.label = label;
        *spec.view = view;
    }

    // The placeholder is a child of the emergency-contact view. It sits at (5, 8) so its top lines
    // up with the view's 8-point top inset, and mouse events pass through it to the view.
    sosnamePlaceholderLabel = new QLabel(QStringLiteral("(姓名+关系+电话)"), sosnameTextView);
    sosnamePlaceholderLabel->setFont(systemFont16());
    QPalette palette = sosnamePlaceholderLabel->palette();
    palette.setColor(QPalette::WindowText, colors::lightGray);
    sosnamePlaceholderLabel->setPalette(palette);
    sosnamePlaceholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    sosnamePlaceholderLabel->adjustSize();
    sosnamePlaceholderLabel->move(5, 8);
}

void ContactInfoCell::configure(const Subproject* entry, bool isEditable)
{
    EmployeeInfoCell::configure(entry, isEditable);
    for (ui::TextView* view : {cityTextView, addressTextView, phoneTextView, emailTextView, sosnameTextView}) {
        view->setEditable(isEditable);
        // Editable views get a black border 1 wide; read-only views get a transparent border of
        // width zero.
        view->setBorder(isEditable ? 1 : 0, isEditable ? colors::black : QColor(Qt::transparent));
    }
    cityTextView->setText(entryValue(entry, &Subproject::city));
    addressTextView->setText(entryValue(entry, &Subproject::locat));
    phoneTextView->setText(entryValue(entry, &Subproject::telephone));
    emailTextView->setText(entryValue(entry, &Subproject::email));
    sosnameTextView->setText(entryValue(entry, &Subproject::zecontact));
    // A reused view starts editing at the end of its new text, not where the old one left off.
    for (ui::TextView* view : {cityTextView, addressTextView, phoneTextView, emailTextView, sosnameTextView})
        view->setSelectedRange({int(view->text().size()), 0});
    // The table measures the row itself as it shows it; only the placeholder needs setting.
    if (onTextChange)
        onTextChange(cityTextView->text(), addressTextView->text(), phoneTextView->text(),
                     emailTextView->text(), sosnameTextView->text());
    // This runs after the texts are set, so a reused cell shows the placeholder only when the new
    // emergency contact is empty.
    updatePlaceholder();
}

void ContactInfoCell::textViewDidChange(ui::TextView* textView)
{
    // The rows lay out at once, so that the cell's height already counts the new text...
    if (QLayout* stack = contentView()->layout()) {
        stack->invalidate();
        stack->activate();
    }
    // ...and the row follows it, at once and without animation.
    if (ui::TableView* table = enclosingTable(this)) {
        table->beginUpdates();
        table->endUpdates();
    }
    // Only this view carries a placeholder, so edits to the other four leave it alone.
    if (textView == sosnameTextView)
        updatePlaceholder();
    if (onTextChange)
        onTextChange(cityTextView->text(), addressTextView->text(), phoneTextView->text(),
                     emailTextView->text(), sosnameTextView->text());
}

void ContactInfoCell::updatePlaceholder()
{
    // Any non-empty text hides the placeholder, including text made only of spaces.
    sosnamePlaceholderLabel->setHidden(!sosnameTextView->text().isEmpty());
}

} // namespace app
