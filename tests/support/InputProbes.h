#pragma once

#include <QString>

class QWidget;

namespace ui {
class Button;
struct IndexPath;
class TableView;
class TextField;
class TextView;
} // namespace ui

// Drives controls the way a user would, through Qt's real event path.
namespace probe {

// A left click at the button's centre, so the tap passes the tap hook like a finger's.
void tap(ui::Button* button);
// A click in the middle of a table's row, scrolled into sight first: the press goes to what is
// drawn there and travels up as on screen (a form row takes it as a tap on the row).
void tapRow(ui::TableView* table, const ui::IndexPath& path);
// The first ui::Button inside `root` (depth first, root included) whose current title is
// `title`; null when none.
ui::Button* findButton(QWidget* root, const QString& title);

// Text entry into a TextField or TextView; the input becomes first responder first. ASCII goes
// in as key presses, anything else as input-method commits (keyClicks cannot send it).
void type(QWidget* input, const QString& text);
// Input-method composition: shows `preedit` as marked text, then commits `text`.
void setPreedit(QWidget* input, const QString& preedit);
void commit(QWidget* input, const QString& text);
void pressReturn(QWidget* input);
void pressBackspace(QWidget* input);
// Puts `text` on the clipboard and pastes it with the platform's paste keys.
void paste(QWidget* input, const QString& text);

// Escape pressed as at a desk: to the widget that has the focus, or to `window` when none has;
// then the event loop runs once over, for what the key set going.
void pressEscape(QWidget* window);

// Typing as at a desk, with no keyboard drawn on the screen, for as long as it lives.
class DeskTyping {
public:
    DeskTyping();
    ~DeskTyping();
    DeskTyping(const DeskTyping&) = delete;
    DeskTyping& operator=(const DeskTyping&) = delete;
};

} // namespace probe
