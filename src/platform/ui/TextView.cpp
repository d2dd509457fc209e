/*
 * Wraps QTextEdit as a multi-line plain-text view that can be editable, selectable only, or inert,
 * and that either scrolls or grows to fit its text. User edits from keys, pastes, MIME inserts and
 * input-method commits become a range of committed text plus a replacement. In userEdit they pass
 * shouldChangeText and are applied with a QTextCursor. afterUserChange then rechecks the content
 * height and fires didChange. The container inset and line padding live in the document's root
 * frame margins, which are applied again after each setPlainText. When scrolling is off,
 * updateGeometryForText asks the layout for a new size whenever the laid-out height changes.
 */
#include "platform/ui/TextView.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

// Left and right padding of each line inside the text container.
constexpr qreal kLinePadding = 5;

// "\r\n" is replaced first so that it becomes one "\n": "a\r\nb\rc" becomes "a\nb\nc".
QString normalisedLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void applyInset(QTextDocument* document, const QMarginsF& inset)
{
    // The margin is cleared first, then each side is set. An inset of 8 on the left gives a left
    // margin of 13.
    QTextFrameFormat format = document->rootFrame()->frameFormat();
    format.setMargin(0);
    format.setTopMargin(inset.top());
    format.setBottomMargin(inset.bottom());
    format.setLeftMargin(inset.left() + kLinePadding);
    format.setRightMargin(inset.right() + kLinePadding);
    document->rootFrame()->setFrameFormat(format);
    // A new frame format alone does not lay the text out again.
    document->markContentsDirty(0, document->characterCount());
}

} // namespace

TextView::TextView(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Undo is off, and the undo and redo keys are swallowed in keyPressEvent.
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(false);
    // The viewport does not fill itself, so the background painted in paintEvent is not covered.
    viewport()->setAutoFillBackground(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    // A document margin of zero leaves the frame margins from applyInset as the only spacing
    // around the text.
    document()->setDocumentMargin(0);
    applyInset(document(), m_inset);
    updateInteraction();
}

TextView::~TextView()
{
    forget(this);
}

QString TextView::committedText() const
{
    return document()->toPlainText();
}

QString TextView::text() const
{
    return withMarkedText(committedText());
}

void TextView::setText(const QString& text)
{
    // Setting the same text with no composition changes nothing, and the cursor keeps its place.
    if (!hasMarkedText() && text == committedText())
        return;
    const QString before = committedText();
    const int cursor = textCursor().position();
    // If the new text starts with the old text up to the cursor, the cursor stays, capped at the
    // new length; otherwise it goes to the end. For "hello" with the cursor at 3, "help me" keeps
    // 3.
    const bool keepsPrefix = text.startsWith(before.left(cursor));
    dropMarkedText();
    setPlainText(text);
    applyInset(document(), m_inset);
    QTextCursor moved(document());
    moved.setPosition(keepsPrefix ? std::min(cursor, static_cast<int>(text.size()))
                                  : static_cast<int>(document()->characterCount() - 1));
    setTextCursor(moved);
    // Only the content height is rechecked here; didChange does not fire for text set by code.
    updateGeometryForText();
}

TextRange TextView::selectedRange() const
{
    return selectionOrCursor();
}

void TextView::setSelectedRange(TextRange range)
{
    // The count is minus one again for the final paragraph separator.
    const int size = static_cast<int>(document()->characterCount() - 1);
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(range.location, 0, size));
    // The anchor is placed at the range start and the cursor at its end, both clamped.
    cursor.setPosition(std::clamp(range.location + range.length, 0, size), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextView::setTextColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, color);
    setPalette(palette);
}

QColor TextView::textColor() const
{
    return palette().color(QPalette::Text);
}

void TextView::setTextFont(const QFont& font)
{
    setFont(font);
    // The document's default font is what the layout uses, so the content height may change.
    document()->setDefaultFont(font);
    updateGeometryForText();
}

void TextView::setTextAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void TextView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    viewport()->update();
}

void TextView::setBorder(double width, const QColor& color, double cornerRadius)
{
    m_borderWidth = width;
    m_borderColor = color;
    m_cornerRadius = cornerRadius;
    viewport()->update();
}

void TextView::setEditable(bool editable)
{
    m_editable = editable;
    // Making the view read-only ends editing first, so its callbacks run while it can still edit.
    if (!editable && isFirstResponder())
        resignFirstResponder();
    updateInteraction();
}

void TextView::setSelectable(bool selectable)
{
    m_selectable = selectable;
    updateInteraction();
}

void TextView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    // Scrolling is turned off from the top, since the view then grows instead.
    if (!enabled)
        verticalScrollBar()->setValue(0);
    updateGeometryForText();
}

void TextView::setUserInteractionEnabled(bool enabled)
{
    m_interaction = enabled;
    updateInteraction();
}

void TextView::updateInteraction()
{
    setReadOnly(!m_editable);
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    // Editable gives full editing; a read-only view can still allow selecting by mouse and
    // keyboard; otherwise there is no text interaction.
    if (m_editable)
        flags = Qt::TextEditorInteraction;
    else if (m_selectable)
        flags = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    setTextInteractionFlags(flags);
    // A non-interactive view lets mouse events through to the widgets below and takes no focus.
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_interaction);
    setFocusPolicy(m_interaction ? Qt::ClickFocus : Qt::NoFocus);
}

void TextView::setTextContainerInset(const QMarginsF& inset)
{
    m_inset = inset;
    applyInset(document(), inset);
    updateGeometryForText();
}

int TextView::contentHeight() const
{
    return static_cast<int>(std::ceil(document()->size().height()));
}

QSize TextView::sizeHint() const
{
    const QSize base = QTextEdit::sizeHint();
    // When not scrolling, the preferred height is the whole laid-out content.
    if (m_scrollEnabled)
        return base;
    return QSize(base.width(), contentHeight());
}

QSize TextView::minimumSizeHint() const
{
    return m_scrollEnabled ? QTextEdit::minimumSizeHint() : QSize(0, contentHeight());
}

int TextView::heightForWidth(int width) const
{
    // A clone is laid out at the asked width so that the live layout is not disturbed.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setTextWidth(width);
    return static_cast<int>(std::ceil(copy->size().height()));
}

int TextView::heightForText(const QString& text, int width) const
{
    // A copy keeps the view's font, wrapping and frame; the new text is set as setText sets it.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    // The new text is set on the clone and the inset applied again, as setText does on the view
    // itself.
    copy->setPlainText(text);
    applyInset(copy.get(), m_inset);
    copy->setTextWidth(width);
    return static_cast<int>(std::ceil(copy->size().height()));
}

void TextView::updateGeometryForText()
{
    const int height = contentHeight();
    // Work happens only when the rounded height changes, so resizes that keep it call neither
    // updateGeometry nor contentHeightChanged.
    if (height == m_lastContentHeight)
        return;
    m_lastContentHeight = height;
    if (!m_scrollEnabled) {
        updateGeometry();
        // A growing view keeps its content at the top.
        verticalScrollBar()->setValue(0);
    }
    if (contentHeightChanged)
        contentHeightChanged(this);
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    // A read-only view never begins editing, even when it is selectable.
    if (!isEnabled() || !m_editable)
        return false;
    return startEditing([this] { return !shouldBeginEditing || shouldBeginEditing(this); },
                        [this] {
                            if (didBeginEditing)
                                didBeginEditing(this);
                        });
}

bool TextView::resignFirstResponder()
{
    return finishEditing([this] {
        if (didEndEditing)
            didEndEditing(this);
    });
}

TextRange TextView::selectionOrCursor() const
{
    const QTextCursor cursor = textCursor();
    // The selection start and end do not depend on the anchor's side. With no selection, the
    // length is zero at the cursor.
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

bool TextView::userEdit(TextRange range, const QString& replacement)
{
    // A read-only view refuses every edit, including replays from keyPressEvent.
    if (!m_editable)
        return false;
    // The range counts in committed text, without the pre-edit. There is no validator; only
    // shouldChangeText can refuse.
    range = clamped(range, static_cast<int>(committedText().size()));
    if (range.length == 0 && replacement.isEmpty())
        return false;
    // The callback may delete the view.
    QPointer<TextView> self(this);
    if (shouldChangeText && !shouldChangeText(this, range, replacement))
        return false;
    if (!self)
        return false;

    const QString before = text();
    QTextCursor cursor(document());
    cursor.setPosition(range.location);
    cursor.setPosition(range.location + range.length, QTextCursor::KeepAnchor);
    if (replacement.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(replacement);
    // The edited cursor becomes the caret, so the caret lands after inserted text or at the point
    // of a deletion.
    setTextCursor(cursor);
    afterUserChange(before);
    return true;
}

void TextView::afterUserChange(const QString& before)
{
    updateGeometryForText();
    if (text() != before && didChange)
        didChange(this);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    // Every key is accepted so that none reaches the parent widget.
    event->accept();
    if (!isFirstResponder() || !m_editable) {
        // A read-only strip still lets the user select and copy.
        if (m_selectable && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)))
            QTextEdit::keyPressEvent(event);
        return;
    }
    const QString committed = committedText();
    const int cursor = textCursor().position();

    // hasSelection is read before any edit changes the cursor.
    const bool hasSelection = textCursor().hasSelection();
    switch (editKey(event)) {
    case EditKey::Return:
        // Return inserts a newline through the same checks as typing.
        userEdit(selectionOrCursor(), QStringLiteral("\n"));
        return;
    case EditKey::UndoRedo:
        return;
    case EditKey::Paste:
        userEdit(selectionOrCursor(), normalisedLineBreaks(QGuiApplication::clipboard()->text()));
        return;
    case EditKey::Cut: {
        const QString cut = textCursor().selectedText();
        // The clipboard is written only when the deletion passed shouldChangeText.
        if (!cut.isEmpty() && userEdit(selectionOrCursor(), {}))
            QGuiApplication::clipboard()->setText(cut);
        return;
    }
    case EditKey::Backspace:
        // With no selection, Backspace removes one whole grapheme before the cursor.
        userEdit(hasSelection ? selectionOrCursor() : characterBefore(committed, cursor), {});
        return;
    case EditKey::Delete:
        userEdit(hasSelection ? selectionOrCursor() : characterAfter(committed, cursor), {});
        return;
    case EditKey::Typing:
        userEdit(selectionOrCursor(), event->text());
        return;
    case EditKey::Other:
        break;
    }

    // Moving, selecting and copying run as usual; any edit is undone and put through the veto.
    QTextEdit::keyPressEvent(event);
    const QString after = committedText();
    if (after != committed) {
        // The change QTextEdit made is measured against the snapshot. The old text, inset and
        // caret are restored, and the edit is replayed through userEdit.
        const auto [range, replacement] = difference(committed, after);
        setPlainText(committed);
        applyInset(document(), m_inset);
        setSelectedRange({cursor, 0});
        userEdit(range, replacement);
    }
}

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    // Ignored events go to Qt's default handling, and the view's text stays as it is.
    if (!isFirstResponder() || !m_editable) {
        event->ignore();
        return;
    }
    const QString before = text();
    QPointer<TextView> self(this);
    bool allowed = true;
    // Commits are checked only when shouldChangeText is set; this view has no validator.
    if (commits(event) && shouldChangeText) {
        const TextRange range = commitRange(selectionOrCursor(), event,
                                            static_cast<int>(committedText().size()));
        allowed = shouldChangeText(this, range, event->commitString());
        // The callback may have deleted the view.
        if (!self)
            return;
    }
    if (allowed) {
        QTextEdit::inputMethodEvent(event);
    } else {
        // A refused commit still lets the pre-edit follow the input method.
        QInputMethodEvent preeditOnly(event->preeditString(), event->attributes());
        QTextEdit::inputMethodEvent(&preeditOnly);
    }
    // The pre-edit is stored at the caret position QTextEdit reports after the event.
    setMarkedText(event->preeditString(), textCursor().position());
    afterUserChange(before);
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    afterFocusIn(event);
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    afterFocusOut(event);
}

void TextView::mousePressEvent(QMouseEvent* event)
{
    if (swallowsNonLeftButton(event))
        return;
    // Only an editable view begins editing on a click. A selectable read-only view passes the
    // click to QTextEdit so text can be selected.
    if (m_editable && !isFirstResponder() && !becomeFirstResponder()) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void TextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowsNonLeftButton(event))
        return;
    QTextEdit::mouseReleaseEvent(event);
}

void TextView::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    afterChange(event);
}

void TextView::hideEvent(QHideEvent* event)
{
    QTextEdit::hideEvent(event);
    afterHide(event);
}

void TextView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void TextView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore();   // the view grows instead; whatever holds it scrolls
        return;
    }
    QTextEdit::wheelEvent(event);
}

void TextView::insertFromMimeData(const QMimeData* source)
{
    // Text inserted through QTextEdit's MIME path goes through userEdit, with line breaks
    // normalised.
    if (source && source->hasText())
        userEdit(selectionOrCursor(), normalisedLineBreaks(source->text()));
}

bool TextView::canInsertFromMimeData(const QMimeData* source) const
{
    // Nothing can be inserted while the view is read-only.
    return source && source->hasText() && m_editable;
}

void TextView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    // A new width can rewrap the text, so the content height is checked again.
    updateGeometryForText();
}

void TextView::paintEvent(QPaintEvent* event)
{
    {
        // The fill and border are painted on the viewport before QTextEdit draws the text. The
        // scope ends this painter first.
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = QRectF(viewport()->rect());
        if (m_backgroundColor.alpha() > 0) {
            QPainterPath shape;
            shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
            painter.fillPath(shape, m_backgroundColor);
        }
        if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
            // The stroke is inset by half its width, so it stays inside the viewport.
            const qreal half = m_borderWidth / 2;
            painter.setPen(QPen(m_borderColor, m_borderWidth));
            painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), m_cornerRadius,
                                    m_cornerRadius);
        }
    }
    QTextEdit::paintEvent(event);
}

} // namespace ui
