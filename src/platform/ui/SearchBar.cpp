/*
 * Builds a search bar from a rounded text field and a cancel button drawn on a grey band, and
 * forwards the field's edits and focus and the button's taps to the bar's own callbacks when they
 * are set. setText raises m_settingText around the field's update, so the edit handler stays quiet
 * for text set by code. layoutParts centres the field vertically and keeps a fixed strip at the
 * right for the cancel button only while it is shown. It runs on every resize and on each change
 * of that setting.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <QPainter>

namespace ui {

namespace {

const QColor kBand(201, 201, 206);
// The cancel title: a blue dark enough to read on the band (4.6:1; white gave 1.7:1).
const QColor kCancelTint(0x00, 0x51, 0xA8);
constexpr int kMargin = 8;
constexpr int kFieldHeight = 36;
constexpr int kCancelWidth = 60;

} // namespace

SearchBar::SearchBar(QWidget* parent)
    : QWidget(parent)
    , m_field(new TextField(this))
    , m_cancel(new Button(this, Button::Type::System))
{
    m_field->setBorderStyle(TextField::BorderStyle::RoundedRect);
    m_field->setBackgroundColor(Qt::white);
    m_field->setClearButtonEnabled(true);
    // Edits the field reports while setText is running are dropped here, so textDidChange hears
    // only changes that did not come from setText.
    m_field->editingChanged = [this](TextField*) {
        if (!m_settingText && textDidChange)
            textDidChange(this, text());
    };
    m_field->didBeginEditing = [this](TextField*) {
        if (didBeginEditing)
            didBeginEditing(this);
    };
    m_cancel->setTitle(QStringLiteral("Cancel"));
    m_cancel->setTintColor(kCancelTint);
    m_cancel->hide();
    m_cancel->addTarget(this, QStringLiteral("cancel"), [this](Button*) {
        if (cancelClicked)
            cancelClicked(this);
    });
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString& text)
{
    // The flag stays raised only for the duration of the field's update and is lowered straight
    // after it.
    m_settingText = true;
    m_field->setText(text);
    m_settingText = false;
}

void SearchBar::setPlaceholder(const QString& text)
{
    m_field->setPlaceholder(text);
}

QString SearchBar::placeholder() const
{
    return m_field->placeholder();
}

void SearchBar::setShowsCancelButton(bool shows)
{
    m_showsCancel = shows;
    m_cancel->setVisible(shows);
    layoutParts();
}

void SearchBar::endEditing()
{
    m_field->resignFirstResponder();
}

void SearchBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void SearchBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBand);
}

void SearchBar::layoutParts()
{
    const int fieldTop = (height() - kFieldHeight) / 2;
    // With the button hidden its strip is zero wide. At width 320 and height 44: fieldTop=4, and
    // the field is 244 wide with the button at x=252 when shown, or 304 wide when hidden.
    const int cancel = m_showsCancel ? kCancelWidth : 0;
    m_field->setGeometry(kMargin, fieldTop, width() - 2 * kMargin - cancel, kFieldHeight);
    m_cancel->setGeometry(width() - kMargin - cancel, fieldTop, cancel, kFieldHeight);
}

} // namespace ui
