#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace ui {

class Button;
class TextField;

// A search field on a grey band, with a cancel button at its right that shows only when asked.
// The callbacks run on the user's edits, as on the phone: textDidChange on every change of the
// text (pre-edit included), didBeginEditing when the field takes the focus, cancelClicked on a
// tap of the cancel button.
class SearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    QString text() const;
    // Does not call textDidChange.
    void setText(const QString& text);
    void setPlaceholder(const QString& text);
    QString placeholder() const;

    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows);
    Button* cancelButton() const { return m_cancel; }
    TextField* textField() const { return m_field; }

    void endEditing();

    std::function<void(SearchBar*, const QString&)> textDidChange;
    std::function<void(SearchBar*)> didBeginEditing;
    std::function<void(SearchBar*)> cancelClicked;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutParts();

    TextField* m_field = nullptr;
    Button* m_cancel = nullptr;
    bool m_showsCancel = false;
    bool m_settingText = false;
};

} // namespace ui
