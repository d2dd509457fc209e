#pragma once

#include "platform/ui/TextField.h"
#include "platform/ui/TextInputCore.h"

#include <QColor>
#include <QMarginsF>
#include <QTextEdit>

#include <functional>

namespace ui {

// A multi-line text input. Like TextField, its text includes pre-edit text while composing,
// and every user edit first asks shouldChangeText -- the Return key arrives there as a "\n"
// replacement. With scrolling off it grows with its text (contentHeight()).
class TextView : public QTextEdit, public TextInputCore {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);
    ~TextView() override;

    QString text() const;
    // Bypasses the veto. When the new text keeps the text before the cursor, the cursor stays.
    void setText(const QString& text);
    TextRange selectedRange() const;
    void setSelectedRange(TextRange range);

    void setTextColor(const QColor& color);
    QColor textColor() const;
    void setTextFont(const QFont& font);
    void setTextAlignment(Qt::Alignment alignment);
    void setBackgroundColor(const QColor& color);
    void setBorder(double width, const QColor& color, double cornerRadius = 0);

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    void setUserInteractionEnabled(bool enabled);

    // Space between the view's edges and the text; 5 more points of line padding left and right.
    QMarginsF textContainerInset() const { return m_inset; }
    void setTextContainerInset(const QMarginsF& inset);
    // The height the whole text needs, insets included, at the current width.
    int contentHeight() const;
    // The height `text` would need, insets included, if this view showed it at `width`: laid out
    // in the view's own font, insets and wrapping, so a row sized by it shows every line.
    int heightForText(const QString& text, int width) const;

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    QWidget* responderWidget() override { return this; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !m_scrollEnabled; }
    int heightForWidth(int width) const override;

    std::function<bool(TextView*)> shouldBeginEditing;
    std::function<bool(TextView*, TextRange range, const QString& replacement)> shouldChangeText;
    std::function<void(TextView*)> didBeginEditing;
    std::function<void(TextView*)> didChange;
    std::function<void(TextView*)> didEndEditing;
    std::function<void(TextView*)> contentHeightChanged;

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
    void wheelEvent(QWheelEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void deliverInputMethodEvent(QInputMethodEvent* event) override { inputMethodEvent(event); }

private:
    QString committedText() const;
    bool userEdit(TextRange range, const QString& replacement);
    void afterUserChange(const QString& before);
    void updateInteraction();
    void updateGeometryForText();
    TextRange selectionOrCursor() const;

    bool m_editable = true;
    bool m_selectable = true;
    bool m_scrollEnabled = true;
    int m_lastContentHeight = -1;
    QMarginsF m_inset{0, 8, 0, 8};
    QColor m_backgroundColor = Qt::transparent;
    double m_borderWidth = 0;
    QColor m_borderColor;
    double m_cornerRadius = 0;
};

} // namespace ui
