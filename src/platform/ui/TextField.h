#pragma once

#include "platform/ui/TextInputCore.h"

#include <QColor>
#include <QLineEdit>

#include <functional>

namespace ui {

enum class KeyboardKind { Default, NumberPad, DecimalPad };

// A single-line text input. Its text includes the input method's pre-edit (marked) text while
// composing. Every change the user makes -- typing, paste, cut, delete, an input-method commit --
// first asks shouldChangeCharacters; a programmatic setText does not. Editing begins only
// through becomeFirstResponder (or a click), after shouldBeginEditing agrees.
class TextField : public QLineEdit, public TextInputCore {
    Q_OBJECT
public:
    enum class BorderStyle { None, Line, RoundedRect };

    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    QString text() const;                          // committed text with the pre-edit inside
    void setText(const QString& text);             // bypasses the veto; ends any composition

    void setPlaceholder(const QString& text, const QColor& color = {});
    QString placeholder() const { return placeholderText(); }
    QColor placeholderColor() const;
    void setTextColor(const QColor& color);
    QColor textColor() const;
    void setBackgroundColor(const QColor& color);
    void setBorderStyle(BorderStyle style);
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setKeyboardKind(KeyboardKind kind);
    KeyboardKind keyboardKind() const { return m_keyboardKind; }
    void setSecureTextEntry(bool secure);
    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    // Off: touches pass through to what lies below and clicks give no focus.
    void setUserInteractionEnabled(bool enabled);

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    QWidget* responderWidget() override { return this; }

    std::function<bool(TextField*)> shouldBeginEditing;
    std::function<bool(TextField*, TextRange range, const QString& replacement)>
        shouldChangeCharacters;
    std::function<void(TextField*)> didBeginEditing;
    std::function<void(TextField*)> editingChanged;
    std::function<void(TextField*)> didEndEditing;
    std::function<bool(TextField*)> shouldReturn;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab move to the screen's next or previous text input.
    bool focusNextPrevChild(bool next) override { moveToNextInput(this, next); return true; }
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void deliverInputMethodEvent(QInputMethodEvent* event) override { inputMethodEvent(event); }

private:
    // Applies a user edit of the committed text after the veto and the keyboard's validator.
    bool userEdit(TextRange range, const QString& replacement);
    void notifyIfChanged(const QString& before);
    TextRange selectionOrCursor() const;

    BorderStyle m_borderStyle = BorderStyle::None;
    KeyboardKind m_keyboardKind = KeyboardKind::Default;
    QColor m_backgroundColor = Qt::transparent;
};

} // namespace ui
