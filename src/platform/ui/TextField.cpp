#include "platform/ui/TextField.h"

#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/TextUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace ui {

namespace {

bool isTyping(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isUserFocusReason(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The range that turns `before` into `after`, with the text that replaces it.
std::pair<TextRange, QString> difference(const QString& before, const QString& after)
{
    int prefix = 0;
    const int shorter = static_cast<int>(std::min(before.size(), after.size()));
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const TextRange range{prefix, static_cast<int>(before.size()) - prefix - suffix};
    return {range, after.mid(prefix, after.size() - prefix - suffix)};
}

} // namespace

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = this->palette();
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
    const QString committed = QLineEdit::text();
    if (m_preedit.isEmpty())
        return committed;
    return committed.left(m_preeditPosition) + m_preedit + committed.mid(m_preeditPosition);
}

void TextField::setText(const QString& text)
{
    if (!m_preedit.isEmpty()) {
        m_preedit.clear();
        if (hasFocus())
            QGuiApplication::inputMethod()->reset();
    }
    QLineEdit::setText(text);
}

TextRange TextField::markedRange() const
{
    if (m_preedit.isEmpty())
        return {-1, 0};
    return {m_preeditPosition, static_cast<int>(m_preedit.size())};
}

void TextField::setPlaceholder(const QString& text, const QColor& color)
{
    setPlaceholderText(text);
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
    setTextMargins(style == BorderStyle::None ? QMargins() : QMargins(6, 0, 6, 0));
    update();
}

void TextField::setKeyboardKind(KeyboardKind kind)
{
    m_keyboardKind = kind;
    // A desktop keyboard has every key, so the pad's keys become what the field accepts.
    switch (kind) {
    case KeyboardKind::Default:
        setValidator(nullptr);
        setInputMethodHints(Qt::ImhNone);
        break;
    case KeyboardKind::NumberPad:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case KeyboardKind::DecimalPad:
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this));
        setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    }
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
    setInputMethodHints(secure ? (inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText)
                               : (inputMethodHints() & ~(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText)));
}

void TextField::setUserInteractionEnabled(bool enabled)
{
    m_interaction = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    setFocusPolicy(enabled ? Qt::ClickFocus : Qt::NoFocus);
}

void TextField::setInputView(QWidget* view)
{
    if (m_inputView == view)
        return;
    delete m_inputView;
    m_inputView = view;
    if (view) {
        view->hide();
        view->setParent(this);
    }
}

void TextField::setInputAccessoryView(QWidget* view)
{
    if (m_accessoryView == view)
        return;
    delete m_accessoryView;
    m_accessoryView = view;
    if (view) {
        view->hide();
        view->setParent(this);
    }
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!isEnabled())
        return false;
    QPointer<TextField> self(this);
    if (shouldBeginEditing && !shouldBeginEditing(this))
        return false;
    if (!self)
        return false;
    handOverTo(this);
    if (!self || current())
        return false;
    didBecomeFirst(this);
    setFocus(Qt::OtherFocusReason);
    if (didBeginEditing)
        didBeginEditing(this);
    if (self && isFirstResponder())
        KeyboardNotifications::shared().responderBegan(this);
    return self != nullptr;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    QPointer<TextField> self(this);
    commitPendingPreedit();
    if (!self || !isFirstResponder())
        return true;
    didResign(this);
    if (hasFocus())
        clearFocus();
    if (didEndEditing)
        didEndEditing(this);
    return true;
}

TextRange TextField::selectionOrCursor() const
{
    if (hasSelectedText())
        return {static_cast<int>(selectionStart()), static_cast<int>(selectedText().size())};
    return {cursorPosition(), 0};
}

bool TextField::userEdit(TextRange range, const QString& replacement)
{
    const QString committed = QLineEdit::text();
    range.location = std::clamp(range.location, 0, static_cast<int>(committed.size()));
    range.length = std::clamp(range.length, 0, static_cast<int>(committed.size()) - range.location);
    if (range.length == 0 && replacement.isEmpty())
        return false;

    if (const QValidator* validator = this->validator()) {
        QString proposed = committed;
        proposed.replace(range.location, range.length, replacement);
        int position = range.location + static_cast<int>(replacement.size());
        if (validator->validate(proposed, position) == QValidator::Invalid)
            return false;
    }
    QPointer<TextField> self(this);
    if (shouldChangeCharacters && !shouldChangeCharacters(this, range, replacement))
        return false;
    if (!self)
        return false;

    const QString before = text();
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
    if (text() != before && editingChanged)
        editingChanged(this);
}

void TextField::commitPendingPreedit()
{
    if (m_preedit.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(m_preedit);
    inputMethodEvent(&commit);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (!isFirstResponder() || isReadOnly()) {
        event->accept();
        return;
    }
    event->accept();
    const QString committed = QLineEdit::text();
    const int cursor = cursorPosition();

    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (shouldReturn)
            shouldReturn(this);
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return;   // the undo stack would replay edits past the veto
    if (event->matches(QKeySequence::Paste)) {
        QString pasted = QGuiApplication::clipboard()->text();
        pasted.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        pasted.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        userEdit(selectionOrCursor(), pasted);
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (!hasSelectedText() || isSecureTextEntry())
            return;
        const QString cut = selectedText();
        if (userEdit(selectionOrCursor(), {}))
            QGuiApplication::clipboard()->setText(cut);
        return;
    }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        const int start = text::previousGraphemeBoundary(committed, cursor);
        userEdit(hasSelectedText() ? selectionOrCursor() : TextRange{start, cursor - start}, {});
        return;
    }
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & ~Qt::KeypadModifier)) {
        const int end = text::nextGraphemeBoundary(committed, cursor);
        userEdit(hasSelectedText() ? selectionOrCursor() : TextRange{cursor, end - cursor}, {});
        return;
    }
    if (isTyping(event)) {
        userEdit(selectionOrCursor(), event->text());
        return;
    }

    // Anything else (moving, selecting, copying, or an edit this field does not name) runs as
    // usual; an edit it made is undone and put through the veto.
    QLineEdit::keyPressEvent(event);
    const QString after = QLineEdit::text();
    if (after != committed) {
        const auto [range, replacement] = difference(committed, after);
        QLineEdit::setText(committed);
        setCursorPosition(cursor);
        userEdit(range, replacement);
    }
}

void TextField::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isFirstResponder() || isReadOnly()) {
        event->ignore();
        return;
    }
    const QString before = text();
    QPointer<TextField> self(this);
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    bool allowed = true;
    if (commits) {
        const QString committed = QLineEdit::text();
        TextRange range = selectionOrCursor();
        if (range.length == 0) {
            range.location = std::clamp(range.location + event->replacementStart(), 0,
                                        static_cast<int>(committed.size()));
            range.length = std::clamp(event->replacementLength(), 0,
                                      static_cast<int>(committed.size()) - range.location);
        }
        if (const QValidator* validator = this->validator()) {
            QString proposed = committed;
            proposed.replace(range.location, range.length, event->commitString());
            int position = range.location;
            allowed = validator->validate(proposed, position) != QValidator::Invalid;
        }
        if (allowed && shouldChangeCharacters)
            allowed = shouldChangeCharacters(this, range, event->commitString());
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
    m_preedit = event->preeditString();
    m_preeditPosition = cursorPosition();
    notifyIfChanged(before);
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (isFirstResponder())
        return;
    if (!isUserFocusReason(event->reason()) || !m_interaction || !becomeFirstResponder()) {
        clearFocus();
        if (Responder* editing = current())
            editing->responderWidget()->setFocus(Qt::OtherFocusReason);
    }
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isFirstResponder() || !isUserFocusReason(event->reason()))
        return;
    // A click into another text input hands over there; anything else ends editing.
    if (dynamic_cast<Responder*>(QApplication::focusWidget()))
        return;
    resignFirstResponder();
}

void TextField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();   // no paste from the selection clipboard, no menu
        return;
    }
    if (!isFirstResponder() && !becomeFirstResponder()) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        resignFirstResponder();
}

void TextField::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    // Leaving the screen (a push over it, a pop) ends editing, so no keyboard is left behind;
    // a minimised window is not leaving.
    if (!event->spontaneous())
        resignFirstResponder();
}

void TextField::contextMenuEvent(QContextMenuEvent* event)
{
    // Qt's menu would cut, paste and undo around the veto.
    event->accept();
}

void TextField::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const qreal radius = m_borderStyle == BorderStyle::RoundedRect ? 5 : 0;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        QColor fill = m_backgroundColor;
        if (m_borderStyle == BorderStyle::RoundedRect && fill.alpha() == 0)
            fill = Qt::white;
        if (fill.alpha() > 0)
            painter.fillPath(shape, fill);
    }
    QLineEdit::paintEvent(event);
    if (m_borderStyle == BorderStyle::None)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_borderStyle == BorderStyle::RoundedRect ? 5 : 0;
    painter.setPen(m_borderStyle == BorderStyle::RoundedRect ? QColor(204, 204, 204) : QColor(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace ui
