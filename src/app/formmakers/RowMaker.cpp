#include "app/formmakers/RowMaker.h"

#include "app/formmakers/FormMaker.h"

#include <QEvent>
#include <QWidget>

namespace app {

namespace {

// Lies over a cell whose interaction is off: presses land on it instead of the cell's controls
// and, being ignored, travel on to the table, which still selects the row.
class InteractionBlocker : public QWidget {
public:
    explicit InteractionBlocker(QWidget* cell)
        : QWidget(cell)
    {
        setObjectName(QStringLiteral("interactionBlocker"));
        cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
            setGeometry(parentWidget()->rect());
            raise();
        }
        return false;
    }
};

void setCellInteraction(ui::TableViewCell* cell, bool enabled)
{
    QWidget* blocker = cell->findChild<QWidget*>(QStringLiteral("interactionBlocker"), Qt::FindDirectChildrenOnly);
    if (!blocker)
        blocker = new InteractionBlocker(cell);
    blocker->setGeometry(cell->rect());
    blocker->raise();
    blocker->setVisible(!enabled);
}

} // namespace

bool isCellInteractionEnabled(const ui::TableViewCell* cell)
{
    auto* blocker = cell->findChild<QWidget*>(QStringLiteral("interactionBlocker"), Qt::FindDirectChildrenOnly);
    return !blocker || blocker->isHidden();
}

RowMaker::RowMaker(CellFactory cellType)
    : m_cellType(std::move(cellType))
{
}

RowMaker::~RowMaker()
{
    // Whatever the cell still reports from here on finds the row gone.
    m_life.reset();
    // The cell may be in the middle of delivering an event (a row removed from its own button's
    // handler): hide it now, delete it once that event is over.
    if (m_cellInstance) {
        m_cellInstance->hide();
        m_cellInstance->setParent(nullptr);
        m_cellInstance->deleteLater();
    }
}

FormMaker* RowMaker::maker() const
{
    return static_cast<FormMaker*>(m_maker.data());
}

void RowMaker::setMaker(FormMaker* maker)
{
    m_maker = maker;
}

ui::TableViewCell* RowMaker::cellInstance()
{
    if (m_cellInstance)
        return m_cellInstance;
    ui::TableViewCell* cell = m_cellType ? m_cellType() : new ui::TableViewCell;
    m_cellInstance = cell;
    cellInitialized(*cell);
    if (m_cellSetup)
        m_cellSetup(*cell);
    if (m_hidden)
        cell->setHidden(true);
    return cell;
}

void RowMaker::update()
{
    ui::TableViewCell* cell = cellInstance();
    setCellInteraction(cell, m_enabled);
    if (onUpdate)
        onUpdate(*this);
    if (auto* bindable = dynamic_cast<BindableRow*>(cell))
        bindable->updateWithRowMaker(*this);
}

void RowMaker::cellSelected(const ui::IndexPath&)
{
    if (m_enabled && onSelected)
        onSelected(*this);
}

void RowMaker::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void RowMaker::setHidden(bool hidden)
{
    m_hidden = hidden;
    if (m_cellInstance)
        m_cellInstance->setHidden(hidden);
}

RowMaker& RowMaker::cellSetup(std::function<void(ui::TableViewCell&)> setup)
{
    m_cellSetup = std::move(setup);
    return *this;
}

RowMaker& RowMaker::dynamicRowHeight(HeightClosure height)
{
    m_dynamicRowHeight = std::move(height);
    return *this;
}

void RowMaker::applyTitle(ui::Label* label) const
{
    if (!label)
        return;
    if (title)
        label->setText(*title);
    if (attributedTitle)
        label->setAttributedText(*attributedTitle);
}

void RowMaker::selectAndDeselect()
{
    if (m_enabled && onSelected)
        onSelected(*this);
    if (FormMaker* form = maker())
        form->deselect(true);
}

} // namespace app
