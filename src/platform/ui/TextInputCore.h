#pragma once

#include "platform/ui/Responder.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QEvent;
class QFocusEvent;
class QHideEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace ui {

// A span of text in UTF-16 code units, as edit ranges are counted on the phone.
struct TextRange {
    int location = 0;
    int length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// What the single- and multi-line text inputs share: the pre-edit (marked) text of a
// composition, the input views shown instead of the keyboard, the first-responder hand-over and
// the focus rules that keep Qt's focus in line with it. The widget itself is responderWidget().
class TextInputCore : public Responder {
public:
    QString markedText() const { return m_preedit; }
    bool hasMarkedText() const { return !m_preedit.isEmpty(); }
    TextRange markedRange() const;                 // {-1, 0} when not composing

    // Shown in a panel at the bottom of the window instead of the keyboard while editing.
    // The input takes ownership.
    void setInputView(QWidget* view);
    void setInputAccessoryView(QWidget* view);
    QWidget* inputView() const override { return m_inputView; }
    QWidget* inputAccessoryView() const override { return m_accessoryView; }

    bool isEditing() const { return isFirstResponder(); }
    bool isUserInteractionEnabled() const { return m_interaction; }

    // The keys every text input treats alike, in the order they are checked.
    enum class EditKey { Return, UndoRedo, Paste, Cut, Backspace, Delete, Typing, Other };
    static EditKey editKey(const QKeyEvent* event);
    // The whole character before / after `cursor` in `committed`, for the delete keys.
    static TextRange characterBefore(const QString& committed, int cursor);
    static TextRange characterAfter(const QString& committed, int cursor);
    // The range that turns `before` into `after`, with the text that replaces it.
    static std::pair<TextRange, QString> difference(const QString& before, const QString& after);
    // `range` clamped into a text of `size` code units.
    static TextRange clamped(TextRange range, int size);
    static bool commits(const QInputMethodEvent* event);
    // What an input method's commit replaces: the selection, else its replacement span around
    // the cursor.
    static TextRange commitRange(TextRange selectionOrCursor, const QInputMethodEvent* event, int size);
    // Other buttons neither paste the selection clipboard nor open a menu. True when swallowed.
    static bool swallowsNonLeftButton(QMouseEvent* event);

protected:
    QString withMarkedText(const QString& committed) const;
    void setMarkedText(const QString& preedit, int position);
    // Ends a composition without committing it (a programmatic text replaces it).
    void dropMarkedText();
    void commitMarkedText();
    // Hands a commit to the widget's own input-method handling.
    virtual void deliverInputMethodEvent(QInputMethodEvent* event) = 0;

    // The shared halves of becomeFirstResponder / resignFirstResponder, after each input's own
    // checks. The callbacks may delete the input.
    bool startEditing(const std::function<bool()>& shouldBegin, const std::function<void()>& didBegin);
    bool finishEditing(const std::function<void()>& didEnd);

    // Called after the widget's own handler of the same event.
    void afterFocusIn(const QFocusEvent* event);
    void afterFocusOut(const QFocusEvent* event);
    void afterChange(const QEvent* event);
    void afterHide(const QHideEvent* event);

    bool m_interaction = true;

private:
    void adopt(QPointer<QWidget>& slot, QWidget* view);

    QString m_preedit;
    int m_preeditPosition = 0;
    QPointer<QWidget> m_inputView;
    QPointer<QWidget> m_accessoryView;
};

} // namespace ui
