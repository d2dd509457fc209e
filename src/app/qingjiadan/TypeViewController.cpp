/*
 * Shows one of two fixed string lists, chosen by `pageflag`: "1" gives the leave types, "2" the
 * usual reasons, and any other value an empty list. Each row is a `TypeCell`. Tapping a row hands
 * its text and the `pageflag` to the delegate, then the screen pops itself. `items()` reads
 * `pageflag` on every call, so it must be set before the table first asks for rows.
 */
#include "app/qingjiadan/TypeViewController.h"

#include "app/core/Colors.h"
#include "app/formlist/FormListCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QVBoxLayout>

namespace app {

TypeCell::TypeCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCell::Style::Default, reuseIdentifier)
{
    m_type = new ui::Label(contentView());
    QFont font = listCellFont(18);
    font.setWeight(QFont::Light);
    m_type->setFont(font);
    m_type->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The hairline is a child of the cell rather than the content view, so it spans the cell's
    // full width.
    m_line = new QWidget(this);
    // A plain `QWidget` paints its palette's `Window` colour only with auto-fill on; without it
    // the separator stays invisible.
    m_line->setAutoFillBackground(true);
    QPalette palette = m_line->palette();
    palette.setColor(QPalette::Window, colors::separator);
    m_line->setPalette(palette);
}

void TypeCell::setTypedata(const QString& text)
{
    // The text is kept apart from the label so `typedata()` returns it without reading the widget.
    m_typedata = text;
    m_type->setText(text);
}

void TypeCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    const QWidget* content = contentView();
    // The label is 22 px tall, centred, with 16 px at each side. For a 300×44 content view it
    // lands at (16, 11, 268, 22). `std::max` keeps the width at 0 when the content is narrower
    // than 32.
    m_type->setGeometry(16, (content->height() - 22) / 2, std::max(0, content->width() - 32), 22);
    m_line->setGeometry(0, height() - 1, width(), 1);
}

TypeViewController::TypeViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

const QStringList& TypeViewController::QJtypes()
{
    // This function-local static is built once, on the first call, and shared by every instance;
    // callers get a reference to it.
    static const QStringList types = {
        QStringLiteral("公休"), QStringLiteral("娩假"), QStringLiteral("旷职"), QStringLiteral("婚嫁"),
        QStringLiteral("工伤"), QStringLiteral("丧家"), QStringLiteral("年休假"), QStringLiteral("轮休"),
        QStringLiteral("事假"), QStringLiteral("代休"), QStringLiteral("公假"), QStringLiteral("未住院病假"),
        QStringLiteral("住院病假"), QStringLiteral("护理假"), QStringLiteral("探亲假"), QStringLiteral("特别假"),
        QStringLiteral("疫情假"), QStringLiteral("其他")};
    return types;
}

const QStringList& TypeViewController::QJreasons()
{
    static const QStringList reasons = {QStringLiteral("加班代休"), QStringLiteral("家事"), QStringLiteral("娩假"),
                                        QStringLiteral("身体不适"), QStringLiteral("私事处理"), QStringLiteral("住院")};
    return reasons;
}

const QStringList& TypeViewController::items() const
{
    // A static empty list lets `items()` return a reference for an unknown `pageflag`, so
    // `numberOfRows` reports 0.
    static const QStringList none;
    if (pageflag == QLatin1String("1"))
        return QJtypes();
    if (pageflag == QLatin1String("2"))
        return QJreasons();
    return none;
}

void TypeViewController::viewDidLoad()
{
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 1, 0, 0);
    m_tableView = new ui::TableView(ui::TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    // The factory builds cells with `TypeCell`'s default identifier, which matches the key
    // registered here.
    m_tableView->registerCell(QStringLiteral("TypeCell"), [] { return new TypeCell; });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    layout->addWidget(m_tableView);
}

void TypeViewController::viewDidLayoutSubviews()
{
    // The list starts below the bars.
    const QMargins safe = safeAreaInsets();
    const QMarginsF inset(0, safe.top(), 0, safe.bottom());
    // The inset and offset are set only when the insets change. Otherwise every layout pass would
    // scroll the list back to the top.
    if (m_tableView->contentInset() == inset)
        return;
    m_tableView->setContentInset(inset);
    // An offset of minus the top inset shows the first row just under the bar.
    m_tableView->setContentOffset(QPointF(0, -inset.top()));
}

int TypeViewController::numberOfRows(ui::TableView&, int)
{
    return int(items().size());
}

ui::TableViewCell* TypeViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    // The `static_cast` holds only because "TypeCell" is registered with the `TypeCell` factory in
    // `viewDidLoad`.
    auto* cell = static_cast<TypeCell*>(table.dequeueReusableCell(QStringLiteral("TypeCell")));
    cell->setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Default);
    // `value()` gives an empty string for an out-of-range row instead of asserting.
    cell->setTypedata(items().value(indexPath.row));
    return cell;
}

void TypeViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath)
{
    const QStringList& list = items();
    // The screen pops after a tap even when the row is out of range or no delegate is set.
    if (indexPath.row >= 0 && indexPath.row < list.size() && delegate)
        delegate->selectType(list[indexPath.row], pageflag);
    ui::NavigationController::popSelf(this, true);
}

} // namespace app
