/*
 * Implements the base form screen. loadView makes a background-filled widget whose vertical layout
 * holds the table. viewDidLoad then builds the FormMaker on that table, so it relies on loadView
 * having run. Row queries find rows by address in the FormMaker's list. setContentLift shifts the
 * table by taking it out of the layout and putting it back at zero.
 */
#include "app/formmakers/FormTableViewController.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formmakers/ScreenAlerts.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace app {

FormTableViewController::FormTableViewController(ui::TableView::Style style, QObject* parent)
    : ui::ViewController(parent)
    , m_style(style)
    , m_backgroundColor(style == ui::TableView::Style::Plain ? colors::white : colors::background)
{
}

FormTableViewController::~FormTableViewController() = default;

QWidget* FormTableViewController::loadView()
{
    auto* view = new QWidget;
    // Filling the Window role paints the page colour behind and around the table.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, m_backgroundColor);
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new ui::TableView(m_style, view);
    m_tableView->setBackgroundColor(m_backgroundColor);
    layout->addWidget(m_tableView);
    return view;
}

void FormTableViewController::viewDidLoad()
{
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    m_formMaker = std::make_unique<FormMaker>(m_tableView);
}

void FormTableViewController::touchesBegan(const ui::Touch&)
{
    endFormEditing();
}

namespace {

// A linear search by address returns null for a null maker or a pointer not among the form's rows.
// Such pointers therefore answer false to both queries.
RowMaker* formRow(const FormMaker* maker, const void* row)
{
    if (!maker)
        return nullptr;
    for (const RowMakerPtr& r : maker->rowMakers())
        if (r.get() == row)
            return r.get();
    return nullptr;
}

} // namespace

bool FormTableViewController::isRowShown(const void* row) const
{
    const RowMaker* r = formRow(m_formMaker.get(), row);
    // Both queries need a positive height and differ only in isHidden, so a zero-height row is
    // neither shown nor blank.
    return r && r->rowHeight() > 0 && !r->isHidden();
}

bool FormTableViewController::isRowBlank(const void* row) const
{
    const RowMaker* r = formRow(m_formMaker.get(), row);
    return r && r->rowHeight() > 0 && r->isHidden();
}

void FormTableViewController::endFormEditing()
{
    if (m_formMaker)
        m_formMaker->endEditing();
}

void FormTableViewController::setContentLift(double points)
{
    m_contentLift = points;
    if (!isViewLoaded())
        return;
    auto* layout = qobject_cast<QVBoxLayout*>(view()->layout());
    if (!layout)
        return;
    // While lifted the table leaves the layout, so nothing puts it back before the keyboard goes.
    const bool inLayout = layout->indexOf(m_tableView) >= 0;
    // Rounding makes any lift under half a point count as zero, which puts the table back into the
    // layout; activate re-applies the layout's geometry.
    if (qRound(points) == 0) {
        if (!inLayout)
            layout->addWidget(m_tableView);
        layout->activate();
        return;
    }
    if (inLayout)
        layout->removeWidget(m_tableView);
    // The table keeps the full view size and only moves; for example, a lift of -120.4 places its
    // top at y = -120.
    m_tableView->setGeometry(0, qRound(points), view()->width(), view()->height());
}

void FormTableViewController::setLeftBarButton(const QPixmap& normal, const QPixmap& highlighted,
                                               const QString& title, std::function<void()> action)
{
    auto* back = new ui::Button;
    back->setImage(normal);
    if (!highlighted.isNull())
        back->setImage(highlighted, ui::ControlState::Highlighted);
    back->setTitle(title);
    back->setTitleColor(colors::systemBlue);
    back->setTitleFont(systemFont17());
    back->sizeToFit();
    if (!action)
        action = [this] { ui::NavigationController::popSelf(this); };
    back->addTarget(this, QStringLiteral("leftBarButton"), [action](ui::Button*) { action(); });
    navigationItem().setLeftItem(back);
    setBackButton(back);
}

void FormTableViewController::presentClosingAlert(const QString& message, const QString& title)
{
    // The member takes the message first and the title second; the free function takes them in the
    // other order.
    app::presentClosingAlert(this, title, message);
}

} // namespace app
