/*
 * A container that finds its direct children by their "tag" property and, once shown inside a
 * parent, sets its text field to 16 points and colours its underline highlightRed while editing
 * and the idle colour after.
 */
#include "app/widgets/InputView.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"

#include <QEvent>
#include <QPointer>

namespace app {

InputView::InputView(QWidget* parent) : QWidget(parent) {}

QWidget* InputView::viewWithTag(int tag) const
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child without the property reads as 0, so tag 0 matches the first untagged child.
        if (child->property("tag").toInt() == tag)
            return child;
    }
    return nullptr;
}

bool InputView::event(QEvent* event)
{
    // The children are in place once the view is shown inside its superview.
    if (event->type() == QEvent::Show && parentWidget())
        wireField();
    return QWidget::event(event);
}

void InputView::wireField()
{
    auto* field = qobject_cast<ui::TextField*>(viewWithTag(fieldTag));
    // A Show before the field exists leaves it unwired to retry; after wiring, later Shows return
    // here.
    if (!field || m_wired)
        return;
    m_wired = true;
    QFont font = field->font();
    ui::setFontPoints(font, 16);
    field->setFont(font);
    // The field may outlive this view (it is handed to a screen): its callbacks are bound.
    field->didBeginEditing = [bound = platform::bound(this, [this] { setUnderlineColor(highlightRed); })](
                                 ui::TextField* f) mutable {
        // The clear button shows only while editing.
        f->setClearButtonEnabled(true);
        bound();
    };
    field->didEndEditing = [bound = platform::bound(this, [this] { setUnderlineColor(colors::idleUnderline); })](
                               ui::TextField* f) mutable {
        f->setClearButtonEnabled(false);
        bound();
    };
}

void InputView::setUnderlineColor(const QColor& color)
{
    // Without an underline child the colour change does nothing.
    if (QWidget* line = viewWithTag(underlineTag)) {
        line->setAttribute(Qt::WA_StyledBackground);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(color.name()));
    }
}

} // namespace app
