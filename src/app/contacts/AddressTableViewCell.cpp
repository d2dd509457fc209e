/*
 * Lays out a two-line contact row by hand: name over job number in a fixed left column, company
 * over department against a shared right edge, and the mark image centred vertically near the
 * right. Both model setters store their record and go through fill, which sets the texts and lays
 * out again because the right-hand widths follow their text. resizeEvent also lays out again,
 * since every position comes from the cell's width and height.
 */
#include "app/contacts/AddressTableViewCell.h"

#include "app/contacts/Person.h"
#include "app/core/Colors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Font.h"

#include <QFont>

namespace app {

namespace {

constexpr int kLeft = 20;
constexpr int kTop = 8;
constexpr int kLineGap = 8;
constexpr int kLabelHeight = 22;
constexpr int kLeftWidth = 100;
// The right labels end 65 pt in from the cell's right edge. The mark spans 35 to 57 pt in, so
// there are 8 pt between them.
constexpr int kRightInset = 65;
constexpr int kMarkSize = 22;
constexpr int kMarkRightInset = 35;

QFont lightFont(int points)
{
    QFont font(QStringLiteral("PingFangSC-Light"));
    ui::setFontPoints(font, points);
    return font;
}

ui::Label* makeLabel(QWidget* parent, const QString& text, int points, const QColor& color,
                     Qt::Alignment alignment)
{
    auto* label = new ui::Label(text, parent);
    label->setFont(lightFont(points));
    label->setTextColor(color);
    // Vertical centring is always added, so callers pass only the horizontal alignment.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

AddressTableViewCell::AddressTableViewCell(QWidget* parent)
    : ui::TableViewCell(ui::TableViewCell::Style::Default, reuseIdentifier(), parent)
{
    // On the cell itself, not its content view, as the row has always been laid out.
    m_username = makeLabel(this, QString(), 17, colors::black, Qt::AlignLeft);
    // These placeholder texts stay until fill replaces them. The first layout sizes the right
    // labels to them.
    m_company = makeLabel(this, QStringLiteral("公司"), 16, colors::darkGrayText, Qt::AlignRight);
    m_jobnumber = makeLabel(this, QStringLiteral("工号"), 16, colors::darkGrayText, Qt::AlignLeft);
    m_dept = makeLabel(this, QStringLiteral("部门"), 16, colors::darkGrayText, Qt::AlignRight);
    m_imageView1 = new ui::ImageView(this);
    layoutLabels();
}

void AddressTableViewCell::setAddressContentsModel(Person* person)
{
    if (!person)
        return;
    // Held through a QPointer, so it reads null once the Person is destroyed. A frequent entry
    // stored earlier is kept; only the labels change.
    m_addressContentsModel = person;
    fill(person->name, person->number, person->company, person->dept);
}

void AddressTableViewCell::setChangyongContentsModel(const std::optional<ChangyongBook>& entry)
{
    if (!entry)
        return;
    m_changyongContentsModel = entry;
    fill(entry->name, entry->number, entry->company, entry->dept);
}

void AddressTableViewCell::fill(const Text& name, const Text& number, const Text& company,
                                const Text& dept)
{
    // A row without a name shows nothing at all, whatever else the record holds.
    const bool named = name.has_value();
    // For example, with no name and number "A123", all four labels are emptied. With a name but no
    // company, the company label shows "".
    m_username->setText(named ? *name : QString());
    m_jobnumber->setText(named ? number.value_or(QString()) : QString());
    m_company->setText(named ? company.value_or(QString()) : QString());
    m_dept->setText(named ? dept.value_or(QString()) : QString());
    layoutLabels();
}

void AddressTableViewCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutLabels();
}

void AddressTableViewCell::layoutLabels()
{
    // With w = 375: right = 310, secondTop = 8 + 22 + 8 = 38, and an 80 pt company text sits at x
    // 230 to 310. On a 70 pt row the mark lands at x 318, y 24.
    const int w = width();
    const int secondTop = kTop + kLabelHeight + kLineGap;
    m_username->setGeometry(kLeft, kTop, kLeftWidth, kLabelHeight);
    m_jobnumber->setGeometry(kLeft, secondTop, kLeftWidth, kLabelHeight);
    // The right-hand labels keep their right edge and grow to the left with their text.
    const int right = w - kRightInset;
    const int companyWidth = m_company->sizeThatFits().width();
    m_company->setGeometry(right - companyWidth, kTop, companyWidth, kLabelHeight);
    const int deptWidth = m_dept->sizeThatFits().width();
    m_dept->setGeometry(right - deptWidth, secondTop, deptWidth, kLabelHeight);
    m_imageView1->setGeometry(w - kMarkRightInset - kMarkSize, (height() - kMarkSize) / 2, kMarkSize,
                              kMarkSize);
}

} // namespace app
