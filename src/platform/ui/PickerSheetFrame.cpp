/*
 * Shared frame of the bottom picker sheets: a dim backdrop root holding a white panel with a
 * tinted bar, an optional title label and cancel and confirm buttons. build makes the widgets and
 * wires the buttons, the backdrop and Escape to the callbacks given; layout pins the panel to the
 * bottom of the root with room for content below the bar. finish is one-shot: the first call
 * dismisses the sheet without animation and, once that is done, runs only the confirm or the
 * cancel callback.
 */
#include "platform/ui/PickerSheetFrame.h"

#include "platform/ui/Font.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace ui {

namespace {

// The dim backdrop; a tap outside the panel cancels.
class Backdrop : public QWidget {
public:
    explicit Backdrop(std::function<void()> tapped) : m_tapped(std::move(tapped))
    {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("background: rgba(0,0,0,77);"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release over the panel or any other child does not count as a tap on the backdrop.
        if (childAt(event->position().toPoint()) == nullptr && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

Button* barButton(const QString& title, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(PickerSheetFrame::boldFont(17));
    return button;
}

} // namespace

QFont PickerSheetFrame::boldFont(int pixels)
{
    QFont font;
    font.setWeight(QFont::Bold);
    ui::setFontPoints(font, pixels);
    return font;
}

QWidget* PickerSheetFrame::build(ViewController* sheet, std::function<void()> cancel, std::function<void()> confirm,
                                 const std::optional<QString>& title, const QString& confirmTitle)
{
    // The backdrop gets the same cancel callback as the cancel button.
    auto* root = new Backdrop(cancel);
    m_panel = new QWidget(root);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("background: white;"));
    m_bar = new QWidget(m_panel);
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("background: %1;").arg(tint().name()));
    if (title) {
        m_titleLabel = new Label(*title, m_bar);
        m_titleLabel->setTextColor(Qt::white);
        m_titleLabel->setFont(boldFont(17));
        m_titleLabel->setAlignment(Qt::AlignCenter);
    }
    m_cancel = barButton(QStringLiteral("取消"), m_bar);
    m_confirm = barButton(confirmTitle, m_bar);
    // The lambdas call the callbacks supplied by the sheet, so buttons, Escape and backdrop all
    // end in its cancel or confirm.
    m_cancel->addTarget(sheet, QStringLiteral("cancel"), [cancel](Button*) { cancel(); });
    m_confirm->addTarget(sheet, QStringLiteral("confirm"), [confirm](Button*) { confirm(); });
    // Escape is the sheet's "取消".
    Window::setEscapeAction(root, [button = QPointer<Button>(m_cancel)] {
        if (button)
            button->sendActions();
    });
    return root;
}

void PickerSheetFrame::layout(const QWidget* root, int contentHeight)
{
    if (!m_panel)
        return;
    const int w = root->width();
    const int h = barHeight + contentHeight;
    // The panel's height is barHeight plus the content height and its bottom edge sits on the
    // root's bottom edge.
    m_panel->setGeometry(0, root->height() - h, w, h);
    m_bar->setGeometry(0, 0, w, barHeight);
    // Cancel spans x 8 to 72 and confirm mirrors it at w - 72 to w - 8; the title fills 80 to w -
    // 80, clamped to zero width on narrow roots.
    m_cancel->setGeometry(8, 0, 64, barHeight);
    m_confirm->setGeometry(w - 72, 0, 64, barHeight);
    if (m_titleLabel)
        m_titleLabel->setGeometry(80, 0, std::max(0, w - 160), barHeight);
}

void PickerSheetFrame::finish(ViewController* sheet, bool confirmed, std::function<void()> whenConfirmed,
                              std::function<void()> whenCancelled)
{
    if (m_finished)
        return;
    // Marked before dismissing, so a tap arriving during the dismissal is ignored.
    m_finished = true;
    // The callback runs only once the dismissal has finished, so the sheet is gone when the result
    // or cancel arrives.
    sheet->dismiss(false, [confirmed, whenConfirmed, whenCancelled] {
        if (confirmed && whenConfirmed)
            whenConfirmed();
        else if (!confirmed && whenCancelled)
            whenCancelled();
    });
}

} // namespace ui
