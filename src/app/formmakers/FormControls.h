#pragma once

#include "platform/ui/TextUtils.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace ui {
class Button;
class Label;
}

namespace app {

// The controls that form cells, headers and footers have in common, made and placed alike.

// The blue 17-point title that leads a row.
ui::Label* makeTitleLabel(QWidget* content);
// The black, left-aligned 16-point value beside a title.
ui::Label* makeValueLabel(QWidget* content);
// A rounded button with a white 17-point title; the screen gives it its colour and text.
ui::Button* makeRoundedTextButton(QWidget* parent);

// Puts the title 16 points in from the left, the content's full height, at its natural width
// but never wider than the content less `reserve` points; answers the width given.
int placeTitle(ui::Label* title, const QWidget* content, int reserve);
// The width placeTitle gives the title in content `contentWidth` wide.
int titleWidth(const ui::Label* title, int contentWidth, int reserve);
// Centres the label in the content at its natural width, cut at the content's edges.
void placeCentred(ui::Label* label, const QWidget* content);
// Puts a 30 x 30 button 16 points in from the right edge, centred vertically.
void placeRightButton(ui::Button* button, const QWidget* content);

// Runs `closure` at every tap of the button. The closure is read at the tap, so the owner may
// set or replace it at any time; once the owner's life token has expired a tap does nothing.
void runOnTap(ui::Button* button, QObject* target, const QString& action, std::weak_ptr<const char> life,
              const std::function<void()>& closure);

// Cuts the control's text to its first `limit` user-perceived characters (no limit at 0) and,
// when it cut, tells `alert` the limit.
template <class Control>
void cutToTextLimit(Control& control, std::int64_t limit, const std::function<void(std::int64_t)>& alert)
{
    if (limit <= 0 || ui::text::graphemeCount(control.text()) <= limit)
        return;
    control.setText(ui::text::prefixGraphemes(control.text(), int(limit)));
    if (alert)
        alert(limit);
}

} // namespace app
