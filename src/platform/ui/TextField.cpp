/*
 * Wraps QLineEdit as a single-line input in which edits from keys and from the input method pass
 * the keyboard kind's validator and then the shouldChangeCharacters callback before they are
 * applied. keyPressEvent sorts keys with the shared editKey. Each edit becomes a range of the
 * committed text plus a replacement string. userEdit clamps that range, checks it, applies it
 * through QLineEdit's selection with insert or del, and fires editingChanged when text() moved.
 * inputMethodEvent checks commits in the same way and records the pre-edit in TextInputCore, so
 * text() can show it. Focus, enable and hide events go to TextInputCore's after* handlers once
 * QLineEdit has handled them, so Qt focus stays in step with the editing state.
 */
#include "platform/ui/TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace ui {

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    // No frame is drawn by Qt; paintEvent draws the border chosen by setBorderStyle instead.
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    // With drag and drop off, text can neither leave nor arrive by dragging, which would go around
    // userEdit.
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = this->palette();
    // A transparent base lets the fill that paintEvent draws before calling QLineEdit::paintEvent
    // show through.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 25, 56));
    setPalette(palette);
}

TextField::~TextField()
{
    forget(this);
}

QString TextField::text() const
{
    // QLineEdit::text() holds only committed text; the stored pre-edit is spliced in at its
    // recorded position.
    return withMarkedText(QLineEdit::text());
}

void TextField::setText(const QString& text)
{
    // The composition is dropped first; otherwise text() would splice the old pre-edit into the
    // new string at a stale position.
    dropMarkedText();
    // This calls QLineEdit directly, so neither shouldChangeCharacters nor editingChanged runs.
    QLineEdit::setText(text);
}

void TextField::setPlaceholder(const QString& text, const QColor& color)
{
    setPlaceholderText(text);
    // A default-constructed (invalid) color keeps the placeholder color already in the palette.
    if (color.isValid()) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::PlaceholderText, color);
        setPalette(palette);
    }
}

QColor TextField::placeholderColor() const
{
    return palette().color(QPalette::PlaceholderText);
}

void TextField::setTextColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

QColor TextField::textColor() const
{
    return palette().color(QPalette::Text);
}

void TextField::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void TextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    // The 6-pixel horizontal margins keep text clear of the border that paintEvent draws;
    // BorderStyle::None uses no margins.
    setTextMargins(style == BorderStyle::None ? QMargins() : QMargins(6, 0, 6, 0));
    update();
}

void TextField::setKeyboardKind(KeyboardKind kind)
{
    m_keyboardKind = kind;
    // A desktop keyboard has every key, so the pad's keys become what the field accepts.
    switch (kind) {
    case KeyboardKind::Default:
        // With no validator, userEdit skips the validation step and accepts any text the callback
        // allows.
        setValidator(nullptr);
        setInputMethodHints(Qt::ImhNone);
        break;
    case KeyboardKind::NumberPad:
        // The validator is parented to the field. "[0-9]*" accepts the empty string, so deleting
        // every digit is allowed.
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case KeyboardKind::DecimalPad:
        // This pattern allows digits with at most one '.', anywhere in the text. For example
        // "12.5", ".5" and "3." pass, while "1.2.3" is Invalid and is refused.
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this));
        setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    }
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    // Only the two sensitive-data hints are toggled; other hints, such as ImhDigitsOnly from
    // setKeyboardKind, are kept as they are.
    setInputMethodHints(secure ? (inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText)
                               : (inputMethodHints() & ~(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText)));
}

void TextField::setUserInteractionEnabled(bool enabled)
{
    // afterFocusIn reads m_interaction, so focus that reaches a non-interactive field is pushed
    // back.
    m_interaction = enabled;
    // While disabled, mouse events go to the widgets underneath and NoFocus stops clicks from
    // focusing the field.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    setFocusPolicy(enabled ? Qt::ClickFocus : Qt::NoFocus);
}

bool TextField::becomeFirstResponder()
{
    // A field that is already editing reports success without asking shouldBeginEditing again.
    if (isFirstResponder())
        return true;
    if (!isEnabled())
        return false;
    // An unset shouldBeginEditing counts as yes. didBeginEditing runs only after startEditing has
    // made this the first responder and given it focus.
    return startEditing([this] { return !shouldBeginEditing || shouldBeginEditing(this); },
                        [this] {
                            if (didBeginEditing)
                                didBeginEditing(this);
                        });
}

bool TextField::resignFirstResponder()
{
    // finishEditing commits any pending pre-edit before didEndEditing runs.
    return finishEditing([this] {
        if (didEndEditing)
            didEndEditing(this);
    });
}

TextRange TextField::selectionOrCursor() const
{
    // The range is in UTF-16 code units. For "hello" with "ell" selected it is {1,3}; with no
    // selection and the cursor at 2 it is {2,0}.
    if (hasSelectedText())
        return {static_cast<int>(selectionStart()), static_cast<int>(selectedText().size())};
    return {cursorPosition(), 0};
}

bool TextField::userEdit(TextRange range, const QString& replacement)
{
    // Ranges index the committed text, which excludes the pre-edit.
    const QString committed = QLineEdit::text();
    // Clamping keeps a stray range inside the text. For a size of 5, {4,10} becomes {4,1}.
    range = clamped(range, static_cast<int>(committed.size()));
    // An edit that neither removes nor inserts anything is dropped before any callback runs.
    if (range.length == 0 && replacement.isEmpty())
        return false;

    // The validator sees the whole text as it would be after the edit. With NumberPad, typing "a"
    // into "12" proposes "12a", which is Invalid, so the edit is refused before
    // shouldChangeCharacters is asked.
    if (const QValidator* validator = this->validator()) {
        QString proposed = committed;
        proposed.replace(range.location, range.length, replacement);
        int position = range.location + static_cast<int>(replacement.size());
        if (validator->validate(proposed, position) == QValidator::Invalid)
            return false;
    }
    // The callback may delete the field, so the pointer is checked before any member is touched.
    QPointer<TextField> self(this);
    if (shouldChangeCharacters && !shouldChangeCharacters(this, range, replacement))
        return false;
    if (!self)
        return false;

    // before includes the pre-edit, so notifyIfChanged compares what text() returns.
    const QString before = text();
    // Selecting the range first lets del remove it or insert replace it; a zero-length range
    // inserts at its location.
    setSelection(range.location, range.length);
    if (replacement.isEmpty())
        del();
    else
        insert(replacement);
    notifyIfChanged(before);
    return true;
}

void TextField::notifyIfChanged(const QString& before)
{
    // editingChanged fires only when the visible text differs. For example, replacing "a" with "a"
    // produces no call.
    if (text() != before && editingChanged)
        editingChanged(this);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    // Until editing begins, or while read-only, every key is swallowed, including cursor movement
    // and copy.
    if (!isFirstResponder() || isReadOnly()) {
        event->accept();
        return;
    }
    // The event is accepted so that keys handled here do not reach the parent widget.
    event->accept();
    // This snapshot is used to undo and replay an edit made by QLineEdit's own handler below.
    const QString committed = QLineEdit::text();
    const int cursor = cursorPosition();

    switch (editKey(event)) {
    case EditKey::Return:
        if (shouldReturn)
            shouldReturn(this);
        return;
    // Undo and redo are swallowed.
    case EditKey::UndoRedo:
        return;
    case EditKey::Paste: {
        // Line breaks become spaces. "\r\n" is replaced first so that it yields one space, not
        // two: "a\r\nb" becomes "a b".
        QString pasted = QGuiApplication::clipboard()->text();
        pasted.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        pasted.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        userEdit(selectionOrCursor(), pasted);
        return;
    }
    case EditKey::Cut: {
        // A secure field never puts its text on the clipboard, and with no selection there is
        // nothing to cut.
        if (!hasSelectedText() || isSecureTextEntry())
            return;
        const QString cut = selectedText();
        // The clipboard is written only if the deletion passed the checks, so a refused cut leaves
        // both the text and the clipboard unchanged.
        if (userEdit(selectionOrCursor(), {}))
            QGuiApplication::clipboard()->setText(cut);
        return;
    }
    case EditKey::Backspace:
        // With no selection, Backspace removes the whole grapheme before the cursor. For a flag of
        // four code units before cursor 4, the range is {0,4}.
        userEdit(hasSelectedText() ? selectionOrCursor() : characterBefore(committed, cursor), {});
        return;
    case EditKey::Delete:
        userEdit(hasSelectedText() ? selectionOrCursor() : characterAfter(committed, cursor), {});
        return;
    case EditKey::Typing:
        // Typed text replaces the selection, or is inserted at the cursor.
        userEdit(selectionOrCursor(), event->text());
        return;
    case EditKey::Other:
        break;
    }

    // Anything else (moving, selecting, copying, or an edit this field does not name) runs as
    // usual; an edit it made is undone and put through the veto.
    QLineEdit::keyPressEvent(event);
    // Any change made by QLineEdit's handler, such as Ctrl+Backspace, is measured against the
    // snapshot.
    const QString after = QLineEdit::text();
    if (after != committed) {
        // For "abc" becoming "ac", difference gives {1,1} with an empty replacement. The old text
        // and cursor are restored, and the same edit is replayed through userEdit so the validator
        // and the callback can refuse it.
        const auto [range, replacement] = difference(committed, after);
        QLineEdit::setText(committed);
        setCursorPosition(cursor);
        userEdit(range, replacement);
    }
}

void TextField::inputMethodEvent(QInputMethodEvent* event)
{
    // Ignored events go to Qt's default handling, and the field's text stays as it is.
    if (!isFirstResponder() || isReadOnly()) {
        event->ignore();
        return;
    }
    // before holds the old pre-edit, so a change in composition alone also counts as a change.
    const QString before = text();
    QPointer<TextField> self(this);
    bool allowed = true;
    // Only commits are checked. Pre-edit updates always pass, because they do not change the
    // committed text.
    if (commits(event)) {
        const QString committed = QLineEdit::text();
        // The range counts from the committed text, without the pre-edit.
        const TextRange range = commitRange(selectionOrCursor(), event, static_cast<int>(committed.size()));
        if (const QValidator* validator = this->validator()) {
            QString proposed = committed;
            proposed.replace(range.location, range.length, event->commitString());
            int position = range.location;
            allowed = validator->validate(proposed, position) != QValidator::Invalid;
        }
        // The callback is asked only when the validator has not already refused the commit.
        if (allowed && shouldChangeCharacters)
            allowed = shouldChangeCharacters(this, range, event->commitString());
        // The callback may have deleted the field.
        if (!self)
            return;
    }
    if (allowed) {
        QLineEdit::inputMethodEvent(event);
    } else {
        // The commit is refused; the composition state still follows the input method.
        QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preeditOnly);
    }
    // The pre-edit is stored at the cursor position that QLineEdit reports after handling the
    // event; an empty pre-edit ends the composition.
    setMarkedText(event->preeditString(), cursorPosition());
    notifyIfChanged(before);
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // This runs after QLineEdit's handler, so Qt's focus state is settled before the editing rules
    // check it.
    afterFocusIn(event);
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    afterFocusOut(event);
}

void TextField::mousePressEvent(QMouseEvent* event)
{
    // Middle and right buttons are swallowed, so they neither paste the selection clipboard nor
    // reach QLineEdit.
    if (swallowsNonLeftButton(event))
        return;
    // A click on a field that is not editing first tries to begin editing. If that is refused, the
    // click is eaten and no cursor is placed.
    if (!isFirstResponder() && !becomeFirstResponder()) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowsNonLeftButton(event))
        return;
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // afterChange ends editing when the field becomes disabled.
    afterChange(event);
}

void TextField::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    // afterHide ends editing for a hide that the application caused.
    afterHide(event);
}

void TextField::contextMenuEvent(QContextMenuEvent* event)
{
    // Qt's menu would cut, paste and undo around the veto.
    event->accept();
}

void TextField::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before QLineEdit::paintEvent opens its own painter on
        // the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const qreal radius = m_borderStyle == BorderStyle::RoundedRect ? 5 : 0;
        // The half-pixel inset puts the one-pixel antialiased line on pixel centres inside rect().
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        QColor fill = m_backgroundColor;
        // A rounded field with a transparent background is filled white.
        if (m_borderStyle == BorderStyle::RoundedRect && fill.alpha() == 0)
            fill = Qt::white;
        if (fill.alpha() > 0)
            painter.fillPath(shape, fill);
    }
    // Text is drawn over the fill. The border is drawn afterwards, so it lies on top of the text.
    QLineEdit::paintEvent(event);
    if (m_borderStyle == BorderStyle::None)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_borderStyle == BorderStyle::RoundedRect ? 5 : 0;
    // RoundedRect uses a light grey pen; Line uses black.
    painter.setPen(m_borderStyle == BorderStyle::RoundedRect ? QColor(204, 204, 204) : QColor(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace ui
