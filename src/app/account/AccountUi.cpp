/*
 * Builds the account forms' widgets in code. pageLayout makes the white page column; each row
 * helper goes through underlinedRow, which adds a 50-pixel box holding a caption row above a
 * one-pixel rule, and then fills that row with a field, a field plus a button, or a label. Widgets
 * are created without a parent and end up owned through the layouts and boxes they are added to.
 * The button makers return detached buttons that the caller places, usually with addButton or
 * addFieldWithButton.
 */
#include "app/account/AccountUi.h"

#include "app/core/Colors.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace app {

namespace accountui {

namespace {

// Returns the box but hands the inner row back through row, so the caller appends content after
// the caption. An empty caption adds no label, and the content starts at the left edge; the fixed
// 80-pixel caption width keeps fields aligned from row to row.
QWidget* underlinedRow(QVBoxLayout* layout, const QString& caption, QHBoxLayout*& row)
{
    auto* box = new QWidget;
    box->setFixedHeight(50);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!caption.isEmpty()) {
        auto* label = new ui::Label(caption);
        label->setFont(ui::Theme::systemFont(16));
        label->setFixedWidth(80);
        row->addWidget(label);
    }
    // Stretch 1 gives the row all of the box's height except the rule, so the rule always sits at
    // the bottom.
    column->addLayout(row, 1);
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colors::fieldRule.name()));
    column->addWidget(line);
    layout->addWidget(box);
    return box;
}

// No border, because the row's underline stands in for one.
ui::TextField* makeField(const QString& placeholder)
{
    auto* field = new ui::TextField;
    field->setPlaceholder(placeholder);
    field->setFont(ui::Theme::systemFont(16));
    field->setBorderStyle(ui::TextField::BorderStyle::None);
    return field;
}

} // namespace

// The palette's Window colour is only painted when autoFillBackground is on. The caller's top
// margin clears whatever bar sits above the page; the sides and bottom are fixed at 24.
QVBoxLayout* pageLayout(QWidget* view, int top)
{
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colors::white);
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, top, 24, 24);
    layout->setSpacing(12);
    return layout;
}

ui::Label* addHeading(QVBoxLayout* layout, const QString& text)
{
    auto* heading = new ui::Label(text);
    heading->setFont(ui::Theme::systemFont(22, ui::FontWeight::Bold));
    heading->setAlignment(Qt::AlignCenter);
    // A 16-pixel spacer sets the heading off from the first input row.
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    return heading;
}

ui::TextField* addFieldRow(QVBoxLayout* layout, const QString& caption, const QString& placeholder)
{
    QHBoxLayout* row = nullptr;
    underlinedRow(layout, caption, row);
    auto* field = makeField(placeholder);
    // Stretch 1 lets the field take the width left after the caption.
    row->addWidget(field, 1);
    return field;
}

ui::TextField* addFieldWithButton(QVBoxLayout* layout, const QString& caption,
                                  const QString& placeholder, ui::Button* button)
{
    QHBoxLayout* row = nullptr;
    underlinedRow(layout, caption, row);
    auto* field = makeField(placeholder);
    row->addWidget(field, 1);
    // The button goes in after the stretched field, so it keeps its own size at the row's right
    // end.
    row->addWidget(button);
    return field;
}

ui::Label* addLabelRow(QVBoxLayout* layout, const QString& caption)
{
    QHBoxLayout* row = nullptr;
    underlinedRow(layout, caption, row);
    auto* label = new ui::Label;
    label->setFont(ui::Theme::systemFont(16));
    row->addWidget(label, 1);
    return label;
}

// The width comes from the layout; only the height is fixed, at 44.
ui::Button* filledButton(const QString& title, bool primary)
{
    auto* button = new ui::Button;
    button->setTitle(title);
    button->setTitleColor(colors::white);
    button->setTitleFont(ui::Theme::systemFont(17));
    button->setBackgroundColor(primary ? colors::theme : colors::secondaryButton);
    button->setFixedHeight(44);
    return button;
}

// The grey disabled title colour shows while a countdown keeps the button disabled, and the fixed
// 110×32 size stops the width from changing as the countdown titles replace one another.
ui::Button* smsButton()
{
    auto* button = new ui::Button;
    button->setTitle(QStringLiteral("获取验证码"));
    button->setTitleColor(colors::theme);
    button->setTitleColor(colors::disabledControl, ui::ControlState::Disabled);
    button->setTitleFont(ui::Theme::systemFont(14));
    button->setBorder(1, colors::theme);
    button->setCornerRadius(4);
    button->setFixedSize(110, 32);
    return button;
}

void addButton(QVBoxLayout* layout, ui::Button* button)
{
    // An 8-pixel spacer separates the button from the row above it.
    layout->addSpacing(8);
    layout->addWidget(button);
}

} // namespace accountui
} // namespace app
