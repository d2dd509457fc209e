/*
 * Configures the generic RecordList for plain name rows and supplies the cell and the selection
 * behaviour. setFuhes stores the names and shows them as rows. A tap looks the row up, reports the
 * name to the delegate if its owner still exists, and then pops the screen.
 */
#include "app/qiesongdian/FuheViewController.h"

#include "app/core/Colors.h"
#include <algorithm>
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Font.h"

#include <QResizeEvent>

namespace app {

namespace {

// Rows are 44 high and the list is never refreshed, since setFuhes supplies every row.
RecordListStyle fuheListStyle()
{
    RecordListStyle style;
    style.cellIdentifier = FuheViewController::CellID;
    style.rowHeight = 44;
    style.refresh = ListRefresh::never;
    style.tableAtNavyh = true;
    style.heightLessNavBar = false;
    return style;
}

} // namespace

FuheCell::FuheCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, QString(), parent)
    , type(new ui::Label(this))
    , view1(new QWidget(this))
{
    QFont font(QStringLiteral("PingFangSC-Light"));
    ui::setFontPoints(font, 18);
    type->setFont(font);
    type->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view1->setAttribute(Qt::WA_StyledBackground);
    view1->setStyleSheet(QStringLiteral("background: %1;").arg(colors::grayLine.name()));
}

void FuheCell::setModel(const QString& name)
{
    m_typedata = name;
    type->setText(name);
    setAccessory(Accessory::DisclosureIndicator);
    setSelectionStyle(SelectionStyle::Default);
}

void FuheCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    // The name sits 16 in from both sides, 22 high and centred vertically, with its width clamped
    // at zero for very narrow cells. view1 is a one-pixel line along the bottom edge.
    type->setGeometry(16, (height() - 22) / 2, std::max(0, width() - 32), 22);
    view1->setGeometry(0, height() - 1, width(), 1);
}

FuheViewController::FuheViewController(QObject* parent)
    : RecordList(fuheListStyle(), recordSource<QString, FuheCell>(nullptr), parent)
{
}

QStringList FuheViewController::candidates(const std::optional<QString>& field)
{
    // Keeping empty parts means "a,,b" gives three names, the middle one empty.
    return field.value_or(QString()).split(u',', Qt::KeepEmptyParts);
}

void FuheViewController::setFuhes(const QStringList& names)
{
    m_fuhes = names;
    showRows(std::vector<QString>(names.begin(), names.end()));
}

void FuheViewController::setFuheDelegate(FuheDelegate* delegate, QObject* owner)
{
    m_delegate = delegate;
    m_delegateOwner = owner;
}

void FuheViewController::rowSelected(int row)
{
    const QString* name = recordAt(row);
    if (!name)
        return;
    // The name is copied before the delegate is called, so it stays valid even if the delegate
    // changes the rows.
    const QString chosen = *name;
    if (m_delegate && m_delegateOwner)
        m_delegate->selectFuhe(chosen, setDuardian ? QStringLiteral("1") : QString());
    ui::NavigationController::popSelf(this, true);
}

} // namespace app
