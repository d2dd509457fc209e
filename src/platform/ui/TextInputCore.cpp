/*
 * Holds what TextField and TextView share: the input method's pre-edit text and its position,
 * ownership of the input and accessory views, static helpers that sort keys and turn edits into
 * ranges of committed text, and the start and finish steps of editing. Each input calls
 * startEditing or finishEditing from its becomeFirstResponder or resignFirstResponder, wrapped
 * around its own callbacks. Each input calls the after* handlers once Qt has handled a focus,
 * change or hide event, so Qt's focus follows the responder state. Callbacks may delete the
 * widget, so the steps after a callback check a QPointer to responderWidget() again.
 */
#include "platform/ui/TextInputCore.h"

#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/TextUtils.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

namespace ui {

namespace {

bool isTyping(const QKeyEvent* event)
{
    // A key counts as typing when it carries text, has no Ctrl or Meta, and no control character.
    // Tab gives "\t", a control character, so it is not typing; characters produced with Alt still
    // are.
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Focus that comes back with the window or after a popup is not the user asking to edit.
bool isUserFocusReason(Qt::FocusReason reason)
{
    // Only active-window and popup reasons are rejected; every other reason counts as the user's.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TextRange TextInputCore::markedRange() const
{
    if (m_preedit.isEmpty())
        return {-1, 0};
    // The range sits in the full text, since the pre-edit is spliced in at m_preeditPosition.
    return {m_preeditPosition, static_cast<int>(m_preedit.size())};
}

void TextInputCore::setInputView(QWidget* view)
{
    adopt(m_inputView, view);
}

void TextInputCore::setInputAccessoryView(QWidget* view)
{
    adopt(m_accessoryView, view);
}

void TextInputCore::adopt(QPointer<QWidget>& slot, QWidget* view)
{
    // Adopting the view already held is a no-op, so it is not deleted below.
    if (slot == view)
        return;
    // The previous view is deleted; deleting through a null QPointer does nothing.
    delete slot;
    slot = view;
    if (view) {
        // The new view is hidden and reparented to the input widget, which ties its lifetime to
        // the input.
        view->hide();
        view->setParent(responderWidget());
    }
}

TextInputCore::EditKey TextInputCore::editKey(const QKeyEvent* event)
{
    // The checks run in order. Backspace allows only Shift or keypad modifiers and Delete only
    // keypad, so Ctrl+Backspace or Ctrl+Delete falls through to Other and to the widget's default
    // handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return EditKey::Return;
    // The undo stack would replay edits past the veto.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return EditKey::UndoRedo;
    if (event->matches(QKeySequence::Paste))
        return EditKey::Paste;
    if (event->matches(QKeySequence::Cut))
        return EditKey::Cut;
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return EditKey::Backspace;
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & ~Qt::KeypadModifier))
        return EditKey::Delete;
    if (isTyping(event))
        return EditKey::Typing;
    return EditKey::Other;
}

TextRange TextInputCore::characterBefore(const QString& committed, int cursor)
{
    // For "a" followed by a two-unit emoji and cursor 3, the start is 1, giving {1,2}. At cursor 0
    // the range is {0,0}, which userEdit ignores.
    const int start = text::previousGraphemeBoundary(committed, cursor);
    return {start, cursor - start};
}

TextRange TextInputCore::characterAfter(const QString& committed, int cursor)
{
    const int end = text::nextGraphemeBoundary(committed, cursor);
    return {cursor, end - cursor};
}

std::pair<TextRange, QString> TextInputCore::difference(const QString& before, const QString& after)
{
    // First the common prefix is measured.
    int prefix = 0;
    const int shorter = static_cast<int>(std::min(before.size(), after.size()));
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    int suffix = 0;
    // The suffix is limited to what the prefix left over, so the two never overlap. For "aab"
    // becoming "ab": the prefix is 1, the suffix is 1, the range is {1,1} and the replacement is
    // empty.
    while (suffix < shorter - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const TextRange range{prefix, static_cast<int>(before.size()) - prefix - suffix};
    return {range, after.mid(prefix, after.size() - prefix - suffix)};
}

TextRange TextInputCore::clamped(TextRange range, int size)
{
    // The location is clamped first, then the length to what remains after it. For a size of 5,
    // {7,2} becomes {5,0}.
    range.location = std::clamp(range.location, 0, size);
    range.length = std::clamp(range.length, 0, size - range.location);
    return range;
}

bool TextInputCore::commits(const QInputMethodEvent* event)
{
    // A replacement with an empty commit string still deletes text, so it counts as a commit.
    return !event->commitString().isEmpty() || event->replacementLength() > 0;
}

TextRange TextInputCore::commitRange(TextRange selectionOrCursor, const QInputMethodEvent* event,
                                     int size)
{
    TextRange range = selectionOrCursor;
    // A selection wins. Otherwise replacementStart is relative to the cursor: cursor 5, start -2
    // and length 2 give {3,2}.
    if (range.length == 0) {
        range.location = std::clamp(range.location + event->replacementStart(), 0, size);
        range.length = std::clamp(event->replacementLength(), 0, size - range.location);
    }
    return range;
}

bool TextInputCore::swallowsNonLeftButton(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        return false;
    // The event is accepted so that it does not propagate to the parent.
    event->accept();
    return true;
}

QString TextInputCore::withMarkedText(const QString& committed) const
{
    if (m_preedit.isEmpty())
        return committed;
    // Committed "ab" with pre-edit "x" at 1 gives "axb".
    return committed.left(m_preeditPosition) + m_preedit + committed.mid(m_preeditPosition);
}

void TextInputCore::setMarkedText(const QString& preedit, int position)
{
    m_preedit = preedit;
    m_preeditPosition = position;
}

void TextInputCore::dropMarkedText()
{
    if (m_preedit.isEmpty())
        return;
    m_preedit.clear();
    // While the widget has focus, the input method is reset so that it drops its composition as
    // well.
    if (responderWidget()->hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void TextInputCore::commitMarkedText()
{
    if (m_preedit.isEmpty())
        return;
    // The commit goes through the widget's own inputMethodEvent, so it passes the same checks as a
    // user commit. The event's pre-edit string is empty, so the stored pre-edit is cleared.
    QInputMethodEvent commit;
    commit.setCommitString(m_preedit);
    deliverInputMethodEvent(&commit);
}

bool TextInputCore::startEditing(const std::function<bool()>& shouldBegin,
                                 const std::function<void()>& didBegin)
{
    QPointer<QWidget> self(responderWidget());
    // shouldBegin may delete the widget, which is why self is checked next.
    if (!shouldBegin())
        return false;
    if (!self)
        return false;
    handOverTo(this);
    // Editing starts only if the widget survived the hand-over and current() returns nothing
    // afterwards.
    if (!self || current())
        return false;
    didBecomeFirst(this);
    // Focus is given after didBecomeFirst, so afterFocusIn finds this input already first
    // responder and returns early.
    self->setFocus(Qt::OtherFocusReason);
    didBegin();
    // didBegin may delete the widget or end editing again; the keyboard notification is sent only
    // if neither happened.
    if (self && isFirstResponder())
        KeyboardNotifications::shared().responderBegan(this);
    return self != nullptr;
}

bool TextInputCore::finishEditing(const std::function<void()>& didEnd)
{
    // An input that is not editing reports success at once.
    if (!isFirstResponder())
        return true;
    QPointer<QWidget> self(responderWidget());
    // A pending composition is committed before editing ends. That commit may run callbacks that
    // delete the widget or end editing.
    commitMarkedText();
    if (!self || !isFirstResponder())
        return true;
    didResign(this);
    // Focus is cleared after didResign, so afterFocusOut finds this input no longer first
    // responder and does not resign it a second time.
    if (self->hasFocus())
        self->clearFocus();
    didEnd();
    return true;
}

void TextInputCore::afterFocusIn(const QFocusEvent* event)
{
    // Focus given by startEditing arrives here with the input already first responder.
    if (isFirstResponder())
        return;
    // Focus from a returning window or a popup, or focus reaching a non-interactive input, or a
    // refused begin is pushed back: this widget drops focus and the input still editing, if any,
    // gets it again.
    if (!isUserFocusReason(event->reason()) || !m_interaction || !becomeFirstResponder()) {
        responderWidget()->clearFocus();
        if (Responder* editing = current())
            editing->responderWidget()->setFocus(Qt::OtherFocusReason);
    }
}

void TextInputCore::afterFocusOut(const QFocusEvent* event)
{
    // Focus lost to another window or a popup keeps editing going.
    if (!isFirstResponder() || !isUserFocusReason(event->reason()))
        return;
    // A click into another text input hands over there; anything else ends editing.
    if (dynamic_cast<Responder*>(QApplication::focusWidget()))
        return;
    // Focus that went anywhere other than another text input ends editing.
    resignFirstResponder();
}

void TextInputCore::afterChange(const QEvent* event)
{
    // Disabling an input ends its editing.
    if (event->type() == QEvent::EnabledChange && !responderWidget()->isEnabled())
        resignFirstResponder();
}

void TextInputCore::afterHide(const QHideEvent* event)
{
    // Leaving the screen (a push over it, a pop) ends editing, so no keyboard is left behind;
    // a minimised window is not leaving.
    if (!event->spontaneous())
        resignFirstResponder();
}

} // namespace ui
