/*
 * Shows the entries of subprojects in a plain table, one cell each, sized to its text. viewDidLoad
 * creates the table inside the view and sets its geometry, and viewDidLayoutSubviews keeps it
 * filling the view. The data-source methods count subprojects and format each entry with linesOf.
 */
#include "app/training/SubprojectListViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace app::training {

SubprojectListViewController::SubprojectListViewController(QObject* parent) : ui::ViewController(parent) {}

QString SubprojectListViewController::linesOf(const Subprojectone& s)
{
    const auto line = [](const char* label, const std::optional<QString>& value) {
        // An absent value shows "-", so a missing lecturer reads "讲师: -".
        return QString::fromUtf8(label) + value.value_or(QStringLiteral("-"));
    };
    return QStringList{line("课程名: ", s.ename), line("开始日期: ", s.begdate), line("讲师: ", s.lecturer),
                       line("学时: ", s.real_time), line("是否通过: ", s.ifpass)}
        .join(QLatin1Char('\n'));
}

void SubprojectListViewController::viewDidLoad()
{
    m_tableView = new ui::TableView(ui::TableView::Style::Plain, view());
    m_tableView->registerCell(QStringLiteral("SubCell"), [] { return new ui::TableViewCell; });
    m_tableView->setRowHeight(ui::TableView::automaticDimension);
    m_tableView->setEstimatedRowHeight(120);
    m_tableView->setDataSource(this);
    // Called here because a layout pass that ran before the table existed would have skipped it.
    viewDidLayoutSubviews();
}

void SubprojectListViewController::viewDidLayoutSubviews()
{
    // The QPointer is null before viewDidLoad or after the table is destroyed, and then the
    // geometry is left alone.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

int SubprojectListViewController::numberOfRows(ui::TableView&, int)
{
    return int(subprojects.size());
}

ui::TableViewCell* SubprojectListViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath)
{
    ui::TableViewCell* cell = table.dequeueReusableCell(QStringLiteral("SubCell"));
    // As many lines as the row holds; the sub-project's texts come from the server.
    cell->textLabel()->setNumberOfLines(0);
    // A row outside the list gets no text set, so the dequeued cell keeps whatever text it had.
    if (indexPath.row >= 0 && indexPath.row < int(subprojects.size()))
        cell->textLabel()->setText(linesOf(subprojects[std::size_t(indexPath.row)]));
    return cell;
}

} // namespace app::training
