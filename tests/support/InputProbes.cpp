/*
 * Drives widgets in screen tests the way a user would: taps on buttons and table rows, typing,
 * input-method composing and committing, paste and key presses. Each input helper first makes a
 * responder widget the first responder, so keys land where a focused field would get them. Typing
 * sends text one grapheme at a time: a newline as Return, printable ASCII as key clicks, anything
 * else as an input-method commit. DeskTyping turns keyboard simulation off while it lives and on
 * again when destroyed.
 */
#include "support/InputProbes.h"

#include "platform/ui/Button.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TableView.h"
#include "support/ScreenProbes.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QTest>
#include <QTextBoundaryFinder>

namespace probe {

namespace {

// A widget that is not a ui::Responder is left as it is, and one that is already first responder
// is not asked again.
void makeFirstResponder(QWidget* input)
{
    if (auto* responder = dynamic_cast<ui::Responder*>(input); responder && !responder->isFirstResponder())
        responder->becomeFirstResponder();
}

void sendInputMethod(QWidget* input, const QString& preedit, const QString& commitString)
{
    // A preedit with no commit string shows composing text only; an empty preedit with a commit
    // string inserts the text at once.
    QInputMethodEvent event(preedit, {});
    if (!commitString.isEmpty())
        event.setCommitString(commitString);
    QApplication::sendEvent(input, &event);
}

// Printable ASCII runs from space (0x20) to tilde (0x7e), so tab, newline and all non-ASCII
// characters go through the input method instead.
bool isPlainAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

} // namespace

void tap(ui::Button* button)
{
    if (!button)
        return;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void tapRow(ui::TableView* table, const ui::IndexPath& path)
{
    if (!table)
        return;
    // Scrolling and laying out first makes the row's rect current; subtracting the offset turns
    // content coordinates into view ones, so a row centred at y 900 with offset 600 is clicked at
    // y 300.
    table->scrollToRow(path, ui::TableView::ScrollPosition::Middle, false);
    table->layoutIfNeeded();
    const QPoint at = (table->rectForRow(path).center() - table->contentOffset()).toPoint();
    // The click goes to the widget under the point, such as a control in the cell, or to the table
    // when nothing is there.
    QWidget* under = table->childAt(at);
    if (!under)
        under = table;
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(table, at));
}

ui::Button* findButton(QWidget* root, const QString& title)
{
    if (!root)
        return nullptr;
    // Depth-first with the root checked before its children, so the first exact title match in
    // child order wins.
    if (auto* button = qobject_cast<ui::Button*>(root); button && button->currentTitle() == title)
        return button;
    for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (ui::Button* found = findButton(child, title))
            return found;
    }
    return nullptr;
}

void type(QWidget* input, const QString& text)
{
    makeFirstResponder(input);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // toNextBoundary returns -1 at the end, which stops the loop; empty text sends nothing.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QString character = text.mid(start, end - start);
        start = end;
        if (character == QLatin1String("\n"))
            QTest::keyClick(input, Qt::Key_Return);
        else if (isPlainAscii(character))
            QTest::keyClicks(input, character);
        else
            sendInputMethod(input, {}, character);
    }
}

void setPreedit(QWidget* input, const QString& preedit)
{
    makeFirstResponder(input);
    sendInputMethod(input, preedit, {});
}

void commit(QWidget* input, const QString& text)
{
    makeFirstResponder(input);
    sendInputMethod(input, {}, text);
}

void pressReturn(QWidget* input)
{
    makeFirstResponder(input);
    QTest::keyClick(input, Qt::Key_Return);
}

void pressBackspace(QWidget* input)
{
    makeFirstResponder(input);
    QTest::keyClick(input, Qt::Key_Backspace);
}

void paste(QWidget* input, const QString& text)
{
    makeFirstResponder(input);
    QGuiApplication::clipboard()->setText(text);
    // The platform's paste shortcut makes the widget read the clipboard through its own paste
    // handling.
    const QKeySequence keys(QKeySequence::Paste);
    QTest::keySequence(input, keys);
}

void pressEscape(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    // Flushing afterwards lets any dismissal the Escape starts finish before the caller checks the
    // screen.
    QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
    probes::flushEvents();
}

DeskTyping::DeskTyping()
{
    ui::KeyboardNotifications::shared().setSimulationEnabled(false);
}

DeskTyping::~DeskTyping()
{
    ui::KeyboardNotifications::shared().setSimulationEnabled(true);
}

} // namespace probe
