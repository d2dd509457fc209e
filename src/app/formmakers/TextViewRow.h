#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/FormControls.h"
#include "app/formmakers/RowMaker.h"

#include "platform/ui/TextView.h"

#include <QPointer>

#include <cstdint>

namespace app {

class TextViewBindableRow {
public:
    virtual ~TextViewBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
    virtual ui::TextView* textViewView() = 0;     // always there
    virtual ui::Label* subTitleLabelView() = 0;
};

// A title, a multi-line text view filling the rest of the row, and a small grey subtitle in the
// text view's lower right corner (a counter such as "0/45").
class TextViewCell : public BaseCell, public TextViewBindableRow {
    Q_OBJECT
public:
    explicit TextViewCell(QWidget* parent = nullptr);

    ui::TextView* textView() const { return m_textView; }
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Label* subTitleLabel() const { return m_subTitleLabel; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::TextView* textViewView() override { return m_textView; }
    ui::Label* subTitleLabelView() override { return m_subTitleLabel; }
    void updateWithRowMaker(RowMaker&) override {}

    // The height of a row of this cell, `cellWidth` wide, whose text view shows the whole of
    // `text`: the text's lines at the view's width, in its font and insets, plus the margins
    // above and below the view.
    int heightShowingWholeText(const QString& text, int cellWidth) const;

protected:
    void setup() override;
    void layoutSubviews() override;
    // Room kept at the right of the text view (the scan cell's button).
    virtual int rightReserve() const { return 16; }

private:
    // Where the text view sits in a content view of this size.
    QRect textViewRect(int contentWidth, int contentHeight) const;

    QPointer<ui::TextView> m_textView;
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Label> m_subTitleLabel;
};

// The placeholder colour: nearly black at 22 %.
inline QColor textViewPlaceholderColor()
{
    return colors::textViewPlaceholder;
}

// Several lines of typed text, 80 points high. Like the text field rows, the view takes no
// touches until its row is selected, every accepted edit is written into `text` (cut to
// `textLimit` characters, never while composing), and disabled rows grey their texts. The row
// keeps isEditing, so a refresh during editing keeps the title in its editing colour. The title
// reaches the cell once, when the cell is made.
template <class T>
class TextViewRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    ~TextViewRowMaker() override
    {
        if (this->hasCell()) {
            if (ui::TextView* view = this->cell()->textViewView()) {
                view->didChange = nullptr;
                view->didBeginEditing = nullptr;
                view->didEndEditing = nullptr;
            }
        }
    }

    bool canBecomeEditing() const override { return this->enabled(); }
    void initialized() override { this->setRowHeight(80); }

    void cellInitialized(T& cell) override
    {
        ui::TextView* view = cell.textViewView();
        const auto life = this->lifeToken();
        view->didChange = [this, life](ui::TextView* v) {
            if (!life.expired())
                textViewDidChange(*v);
        };
        view->didBeginEditing = [this, life](ui::TextView*) {
            if (!life.expired())
                textViewDidBeginEditing();
        };
        view->didEndEditing = [this, life](ui::TextView* v) {
            if (!life.expired())
                textViewDidEndEditing(*v);
        };
        this->applyTitle(cell.titleLabelView());
        view->setText(text.value_or(QString()));
    }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        c->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        ui::TextView* view = c->textViewView();
        view->setText(text.value_or(QString()));
        ui::Label* titleLabel = c->titleLabelView();
        view->setUserInteractionEnabled(false);
        ui::Label* subTitleLabel = c->subTitleLabelView();
        if (subTitleLabel)
            subTitleLabel->setText(subTitle.value_or(QString()));
        if (!placeholderLabel) {
            placeholderLabel = new ui::Label(view);
            placeholderLabel->move(5, 8);
            placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
            placeholderLabel->show();
        }
        if (placeholder)
            placeholderLabel->setText(*placeholder);
        if (attributedPlaceholder) {
            placeholderLabel->setText(QString());
            placeholderLabel->setAttributedText(*attributedPlaceholder);
        }
        placeholderLabel->adjustSize();
        refreshPlaceholder(view->text());
        if (this->enabled() && this->isEditing()) {
            RowMaker::holdColour(titleLabel, this->titleColor, titleEditingColor);
        } else {
            this->applyTitleColourRule(titleLabel);
            RowMaker::applyColourRule(subTitleLabel, subTitleColor, subTitleDisabledColor, this->enabled());
        }
        RowMaker::applyColourRule(view, textColor, textDisabledColor, this->enabled());
    }

    // The view takes the keyboard; onSelected does not run and the row stays selected.
    void cellSelected(const ui::IndexPath&) override
    {
        ui::TextView* view = this->cell()->textViewView();
        view->setUserInteractionEnabled(this->enabled());
        view->becomeFirstResponder();
    }

    TextViewRowMaker& setOnLimitAlert(std::function<void(std::int64_t)> c) { onLimitAlert = std::move(c); return *this; }
    TextViewRowMaker& setOnTextChanged(std::function<void(const QString&)> c) { onTextChanged = std::move(c); return *this; }

    std::optional<QString> subTitle;
    std::optional<QColor> subTitleDisabledColor = colors::rowDisabledText;
    std::optional<QColor> subTitleColor;
    std::optional<QString> text;
    std::optional<QString> placeholder;
    std::optional<ui::AttributedText> attributedPlaceholder;
    std::optional<QColor> textDisabledColor = colors::rowDisabledText;
    std::optional<QColor> titleEditingColor;
    std::function<void(const QString&)> onTextChanged;
    std::function<void(std::int64_t)> onLimitAlert;
    std::optional<QColor> textColor;
    std::optional<ui::AttributedText> attributedString;
    QPointer<ui::Label> placeholderLabel;
    std::int64_t textLimit = 0;

private:
    void refreshPlaceholder(const QString& t)
    {
        if (!attributedPlaceholder) {
            if (placeholderLabel)
                placeholderLabel->setTextColor(t.isEmpty() ? textViewPlaceholderColor() : QColor(Qt::transparent));
            return;
        }
        if (!placeholderLabel)
            return;
        if (!t.isEmpty()) {
            if (!attributedString)
                attributedString = placeholderLabel->attributedText();
            placeholderLabel->setAttributedText({});
        } else {
            if (attributedString)
                placeholderLabel->setAttributedText(*attributedString);
            attributedString.reset();
        }
    }

    void textViewDidChange(ui::TextView& view)
    {
        if (!this->enabled())
            return;
        // While the input method composes, neither the limit nor `text` sees the change.
        if (!view.hasMarkedText()) {
            cutToTextLimit(view, textLimit, onLimitAlert);
            const QString t = view.text();
            text = t;
            if (onTextChanged)
                onTextChanged(t);
        }
        refreshPlaceholder(view.text());
    }

    void textViewDidBeginEditing()
    {
        if (!this->enabled())
            return;
        RowMaker::holdColour(this->cell()->titleLabelView(), this->titleColor, titleEditingColor);
        this->setEditing(true);
    }

    void textViewDidEndEditing(ui::TextView& view)
    {
        view.setUserInteractionEnabled(false);
        this->applyTitleColourRule(this->cell()->titleLabelView());
        this->setEditing(false);
    }
};

class TextViewRow final : public TextViewRowMaker<TextViewCell> {
public:
    TextViewRow() { initialized(); }
};

} // namespace app
