#pragma once

#include "app/core/Colors.h"
#include "app/formmakers/TextViewRow.h"

#include "platform/ui/TextUtils.h"
#include "platform/ui/TextView.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class ViewController;
}

namespace app {

// How a limited text area meets Return and an edit that would pass its limit.
enum class TextAreaRules {
    // Return ends editing; past the limit the new text goes at the end of what is there, wherever
    // the cursor was.
    handMade,
    // As the form engine's own text rows: Return adds a line; past the limit the new text is cut
    // where it goes and what was there stays as it was. A text already past the limit (a scanned
    // code) may be shortened but takes nothing in: a paste over a selection keeps only what fits
    // the limit beside the rest.
    formRow,
};

// The rule of a limited text area, apart from any view: what an edit of `current` (replacing
// `range` with `replacement`) does.
struct TextAreaEdit {
    enum class Kind {
        accept,      // the edit goes through as typed
        endEditing,  // Return: editing ends and no line break is added
        replace,     // over the limit: the area takes `text` instead, and the limit is told
    };
    Kind kind = Kind::accept;
    QString text;
    int cursor = -1;   // where the cursor goes after a replacement; -1 leaves it to the view

    // While the input method composes nothing is cut or counted; the committed text is. Over
    // the limit the result is cut at a whole user-perceived character, by `rules`.
    static TextAreaEdit decide(const QString& current, ui::TextRange range, const QString& replacement,
                               bool composing, int limit, TextAreaRules rules = TextAreaRules::handMade);
    // A text that changed from `previous` to `next` (a composition committed): what the area
    // holds under `rules`. Under the form row's rules only the text that came in is cut.
    static TextAreaEdit afterChange(const QString& previous, const QString& next, int limit, TextAreaRules rules);
    // "n/limit", counting user-perceived characters.
    static QString counterText(const QString& text, int limit);
};

inline const QString kTextAreaLimitMessage = QStringLiteral("已到字数限制");
// Shows the limit toast (`message`, by default "已到字数限制") on `screen`.
void showTextAreaLimitToast(ui::ViewController* screen, const QString& message = kTextAreaLimitMessage);

// A text view row (any TextViewRowMaker) limited to `limit` user-perceived characters, with its
// counter "n/limit" in the row's subtitle. A pasted text of any length is cut at once; where it is
// cut and what Return does follow the area's rules (setRules; the hand-made rules unless set).
// Values go through setText, so the row, the view and the counter agree.
//
//     m_reason = std::make_unique<LimitedTextArea<TextViewScanCell>>(m_reasonRow, 30, this);
//     m_reason->setText(picked);
template <class Cell>
class LimitedTextArea {
public:
    using Row = TextViewRowMaker<Cell>;

    LimitedTextArea(std::shared_ptr<Row> row, int limit, ui::ViewController* screen)
        : m_row(std::move(row))
        , m_limit(limit)
        , m_screen(screen)
    {
        // A composition is let through uncut while it lasts; once committed, the text is held to
        // the limit like any other edit.
        m_row->setOnTextChanged([this](const QString& text) {
            const TextAreaEdit edit = TextAreaEdit::afterChange(m_accepted, text, m_limit, m_rules);
            if (edit.kind == TextAreaEdit::Kind::replace) {
                cutAtLimit(edit);
                return;
            }
            m_accepted = text;
            refreshCounter();
        });
        m_row->cellUpdate([this](Cell& cell) {
            cell.textViewView()->shouldChangeText = [this](ui::TextView* view, ui::TextRange range,
                                                          const QString& replacement) {
                return shouldChange(view, range, replacement);
            };
        });
        m_accepted = text();
        refreshCounter();
    }
    LimitedTextArea(const LimitedTextArea&) = delete;
    LimitedTextArea& operator=(const LimitedTextArea&) = delete;

    int limit() const { return m_limit; }
    QString text() const { return m_row->text.value_or(QString()); }
    // Writes a value picked or loaded (cut at the limit), and shows it.
    void setText(const QString& text) { show(ui::text::prefixGraphemes(text, m_limit)); }
    // Writes a value taken as it came, past the limit too (a scanned code), and shows it with its
    // count. What is typed or pasted into it later is still held to the limit.
    void setTextUncut(const QString& text) { show(text); }
    // What Return and an edit past the limit do.
    void setRules(TextAreaRules rules) { m_rules = rules; }
    TextAreaRules rules() const { return m_rules; }
    // The toast shown when an edit is cut at the limit.
    void setLimitMessage(const QString& message) { m_limitMessage = message; }
    const QString& limitMessage() const { return m_limitMessage; }
    // Called with the limit whenever an edit is cut at it (typed, pasted or a committed
    // composition), beside the toast.
    void setOnLimit(std::function<void(int limit)> onLimit) { m_onLimit = std::move(onLimit); }
    // Whether the counter shows (a read-only area shows none).
    void setCounterShown(bool shown)
    {
        m_counterShown = shown;
        refreshCounter();
    }
    void refreshCounter()
    {
        if (m_counterShown)
            m_row->subTitle = TextAreaEdit::counterText(text(), m_limit);
        else
            m_row->subTitle.reset();
        if (m_row->hasCell())
            if (ui::Label* counter = m_row->cell()->subTitleLabelView())
                counter->setText(m_row->subTitle.value_or(QString()));
    }

private:
    bool shouldChange(ui::TextView* view, ui::TextRange range, const QString& replacement)
    {
        const TextAreaEdit edit =
            TextAreaEdit::decide(view->text(), range, replacement, view->hasMarkedText(), m_limit, m_rules);
        switch (edit.kind) {
        case TextAreaEdit::Kind::accept:
            return true;
        case TextAreaEdit::Kind::endEditing:
            view->resignFirstResponder();
            return false;
        case TextAreaEdit::Kind::replace:
            cutAtLimit(edit);
            return false;
        }
        return true;
    }

    // An edit held to the limit: told (the toast, then the screen's own hook), then applied.
    void cutAtLimit(const TextAreaEdit& edit)
    {
        showTextAreaLimitToast(m_screen, m_limitMessage);
        if (m_onLimit)
            m_onLimit(m_limit);
        apply(edit);
    }

    void show(const QString& text)
    {
        m_accepted = text;
        m_row->text = m_accepted;
        m_row->update();
        refreshCounter();
    }

    void apply(const TextAreaEdit& edit)
    {
        show(edit.text);
        if (edit.cursor >= 0 && m_row->hasCell())
            if (ui::TextView* view = m_row->cell()->textViewView())
                view->setSelectedRange({edit.cursor, 0});
    }

    std::shared_ptr<Row> m_row;
    int m_limit;
    QPointer<ui::ViewController> m_screen;
    bool m_counterShown = true;
    QString m_limitMessage = kTextAreaLimitMessage;
    std::function<void(int)> m_onLimit;
    TextAreaRules m_rules = TextAreaRules::handMade;
    QString m_accepted;   // the text as it stood after the last edit the area let through
};

// A form's limited area in the usual dress: `placeholder`, a thin light-grey rounded border, a
// line along the row's whole bottom edge, and the toast "最多可输入<limit>个字" when an edit is cut.
// It keeps the form engine's own rules for its text rows (Return adds a line, a paste is cut
// where it goes); an area built by hand sets the hand-made rules itself.
template <class Cell>
std::unique_ptr<LimitedTextArea<Cell>> makeFormTextArea(std::shared_ptr<TextViewRowMaker<Cell>> row, int limit,
                                                        const QString& placeholder, ui::ViewController* screen)
{
    row->placeholder = placeholder;
    row->cellSetup([](Cell& cell) {
        cell.textViewView()->setBorder(0.5, colors::textAreaBorder, 5);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
    });
    auto area = std::make_unique<LimitedTextArea<Cell>>(std::move(row), limit, screen);
    area->setLimitMessage(QStringLiteral("最多可输入%1个字").arg(limit));
    area->setRules(TextAreaRules::formRow);
    return area;
}

} // namespace app
