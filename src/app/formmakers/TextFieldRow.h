/*
 * Declares the single-line text field row. TextFieldBindableRow is what the row maker needs from a
 * cell, TextFieldCell supplies it, and TextFieldRowMaker binds the two. cellInitialized installs
 * the field's callbacks once, each guarded by the row's life token. update pushes text,
 * placeholder, title and colours into the cell and locks the field. cellSelected unlocks and
 * focuses the field, and the end of editing locks it again.
 */
#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/FormControls.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/RowMaker.h"

#include "platform/ui/TextField.h"

#include <QPointer>

#include <cstdint>

namespace app {

class TextFieldBindableRow {
public:
    virtual ~TextFieldBindableRow() = default;
    virtual ui::TextField* textFieldView() = 0;   // always there
    virtual ui::Label* titleLabelView() = 0;
};

// A title at the left and a right-aligned text field filling the rest of the row; without a
// title the field takes the whole width.
class TextFieldCell : public BaseCell, public TextFieldBindableRow {
    Q_OBJECT
public:
    explicit TextFieldCell(QWidget* parent = nullptr);

    ui::TextField* textField() const { return m_textField; }
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::TextField* textFieldView() override { return m_textField; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    void updateWithRowMaker(RowMaker& rowMaker) override;

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::TextField> m_textField;
    QPointer<ui::Label> m_titleLabel;
    // True until the first updateWithRowMaker, so a cell laid out before any row maker gives the
    // field the whole width.
    bool m_fieldTakesWidth = true;
};

// One line of typed text. The field takes no touches of its own: a tap selects the row, whose
// selection hands the field the keyboard. Every edit is written back into `text`, cut to
// `textLimit` user-perceived characters -- but never while the input method is composing.
template <class T>
class TextFieldRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    // Only an enabled row can become editing.
    bool canBecomeEditing() const override { return this->enabled(); }
    void initialized() override { this->setRowHeight(40); }

    void cellInitialized(T& cell) override
    {
        ui::TextField* field = cell.textFieldView();
        const auto life = this->lifeToken();
        // Each handler checks the life token; once the row maker is gone the handlers do nothing
        // and shouldReturn answers false.
        field->shouldReturn = [this, life](ui::TextField* f) { return life.expired() ? false : textFieldShouldReturn(*f); };
        field->editingChanged = [this, life](ui::TextField* f) {
            if (!life.expired())
                textChanged(*f);
        };
        field->didBeginEditing = [this, life](ui::TextField*) {
            if (!life.expired())
                editingDidBegin();
        };
        field->didEndEditing = [this, life](ui::TextField* f) {
            if (!life.expired())
                editingDidEnd(*f);
        };
    }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        c->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        updateButtons(*c);
        ui::Label* titleLabel = c->titleLabelView();
        ui::TextField* field = c->textFieldView();
        if (placeholder)
            field->setPlaceholder(*placeholder);
        // An attributed placeholder is flattened to its joined run texts, coloured with the first
        // run's colour. Being applied after `placeholder`, it wins when both are set; an empty one
        // is ignored.
        if (attributedPlaceholder && !attributedPlaceholder->empty())
            field->setPlaceholder(joined(*attributedPlaceholder), attributedPlaceholder->front().color);
        // Locked on every refresh so a tap reaches the row's selection instead of the field.
        field->setUserInteractionEnabled(false);
        this->applyTitle(titleLabel);
        field->setText(text.value_or(QString()));
        this->applyTitleColourRule(titleLabel);
        RowMaker::applyColourRule(field, textColor, textDisabledColor, this->enabled());
    }

    // The field takes the keyboard; onSelected does not run and the row stays selected.
    void cellSelected(const ui::IndexPath&) override
    {
        ui::TextField* field = this->cell()->textFieldView();
        // A field that is already editing is left alone rather than focused again.
        if (field->isEditing())
            return;
        field->setUserInteractionEnabled(true);
        field->becomeFirstResponder();
    }

    TextFieldRowMaker& setOnTextChanged(std::function<void(const QString&)> c) { onTextChanged = std::move(c); return *this; }
    TextFieldRowMaker& setOnReturn(std::function<void(const QString&)> c) { onReturn = std::move(c); return *this; }
    TextFieldRowMaker& setOnLimitAlert(std::function<void(std::int64_t)> c) { onLimitAlert = std::move(c); return *this; }

    std::optional<QString> text;
    std::optional<QString> placeholder;
    std::optional<ui::AttributedText> attributedPlaceholder;
    std::optional<QColor> textDisabledColor = colors::rowDisabledText;
    std::optional<QColor> titleEditingColor;
    bool returnToNextRow = true;
    std::function<void(const QString&)> onReturn;
    std::function<void(const QString&)> onTextChanged;
    std::function<void(std::int64_t)> onLimitAlert;
    std::optional<QColor> textColor;
    std::int64_t textLimit = 0;

protected:
    virtual void updateButtons(T& cell) { (void)cell; }

private:
    static QString joined(const ui::AttributedText& runs)
    {
        QString s;
        for (const auto& run : runs)
            s += run.text;
        return s;
    }

    void textChanged(ui::TextField& field)
    {
        // A disabled row records no edits and calls no callback.
        if (!this->enabled())
            return;
        // Cutting is skipped while the input method has marked text, so a half-composed character
        // is not split.
        if (!field.hasMarkedText())
            cutToTextLimit(field, textLimit, onLimitAlert);
        // The text is read after the cut, so `text` and onTextChanged see the trimmed string.
        const QString now = field.text();
        text = now;
        if (onTextChanged)
            onTextChanged(now);
    }

    void editingDidBegin()
    {
        // The title takes titleEditingColor while editing; editingDidEnd puts back the colour
        // rule.
        RowMaker::holdColour(this->cell()->titleLabelView(), this->titleColor, titleEditingColor);
    }

    void editingDidEnd(ui::TextField& field)
    {
        this->applyTitleColourRule(this->cell()->titleLabelView());
        field.setUserInteractionEnabled(false);
    }

    bool textFieldShouldReturn(ui::TextField& field)
    {
        // onReturn takes precedence: it gets the field's text, and the form's editing is not
        // moved.
        if (onReturn) {
            onReturn(field.text());
            return false;
        }
        // With returnToNextRow off, the handler answers true and leaves the form's editing alone.
        if (!returnToNextRow)
            return true;
        // Editing moves to the next row that can take it; at the last such row it ends. With no
        // form, nothing happens.
        if (FormMaker* form = this->maker()) {
            if (form->canBecomeEditingNext())
                form->becomeEditingNext();
            else
                form->endEditing();
        }
        return false;
    }
};

class TextFieldRow final : public TextFieldRowMaker<TextFieldCell> {
public:
    // Calling initialized() here gives the row its 40-point height.
    TextFieldRow() { initialized(); }
};

} // namespace app
