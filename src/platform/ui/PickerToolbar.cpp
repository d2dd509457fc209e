/*
 * Builds the bar that replaces the keyboard's top row: a horizontal row with a plain left button,
 * a stretch, and a bold right button, all styled as tinted system bar items. Tapping either button
 * calls onCancel or onDone, if set. The callback receives whatever Responder::current() is at the
 * moment of the tap, so it sees the input being edited. The bar paints its own light grey fill and
 * a top hairline.
 */
#include "platform/ui/PickerToolbar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Responder.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

namespace {

constexpr int kBarHeight = 44;
const QColor kBarColor(247, 247, 247);
const QColor kRuleColor(200, 199, 204);
const QColor kTint(0, 122, 255);

// Each button gets a 17-point title, bold only for the done button. sizeToFit gives it its natural
// width, and the row places it at that width.
Button* barButton(QWidget* parent, const QString& title, bool bold)
{
    auto* button = new Button(parent, Button::Type::System);
    button->setTitle(title);
    button->setTintColor(kTint);
    QFont font = button->font();
    font.setPointSizeF(17);
    font.setBold(bold);
    button->setTitleFont(font);
    button->setBarItem(true);
    button->sizeToFit();
    return button;
}

} // namespace

PickerToolbar::PickerToolbar(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    m_cancel = barButton(this, QStringLiteral("取消"), false);
    m_done = barButton(this, QStringLiteral("完成"), true);
    row->addWidget(m_cancel);
    row->addStretch(1);
    row->addWidget(m_done);
    // Bar items, not plain buttons: the repeat-tap guard leaves them alone, as on the phone.
    m_cancel->addTarget(this, QStringLiteral("cancelPicker"), [this](Button*) {
        if (onCancel)
            onCancel(Responder::current());
    });
    m_done->addTarget(this, QStringLiteral("donePicker"), [this](Button*) {
        if (onDone)
            onDone(Responder::current());
    });
    // The bar is resized to the 375 by 44 hint right away, so a bar used before any layout pass
    // already has its height.
    resize(sizeHint());
}

QSize PickerToolbar::sizeHint() const
{
    return {375, kBarHeight};
}

void PickerToolbar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kBarColor);
    // The rule is a half-point-tall strip painted over the fill along the top edge.
    p.fillRect(QRectF(0, 0, width(), 0.5), kRuleColor);
}

} // namespace ui
