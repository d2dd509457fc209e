#include "platform/ui/KeyboardNotifications.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Responder.h"
#include "platform/ui/SimulatedKeyboard.h"
#include "platform/ui/Window.h"

#include <QVBoxLayout>

#include <algorithm>
#include <QVariantMap>

namespace ui {

namespace {

// The phone the layer simulates, used when a responder is not inside a window of its own.
constexpr QSize phoneWindow(375, 812);

QSize windowSize(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    if (!window || window == widget || window->size().isEmpty())
        return phoneWindow;
    return window->size();
}

int preferredHeight(QWidget* view)
{
    if (!view)
        return 0;
    if (view->testAttribute(Qt::WA_Resized) && view->height() > 0)
        return view->height();
    return std::max({view->sizeHint().height(), view->minimumSizeHint().height(),
                     view->minimumHeight(), 0});
}

} // namespace

KeyboardNotifications& KeyboardNotifications::shared()
{
    static KeyboardNotifications keyboard;
    return keyboard;
}

void KeyboardNotifications::inject(const QString& name, const QRect& frameEnd, double duration)
{
    platform::NotificationCenter::defaultCenter().post(
        name, {}, QVariantMap{{FrameEndKey, frameEnd}, {DurationKey, duration}});
}

void KeyboardNotifications::responderBegan(Responder* responder)
{
    if (!responder)
        return;
    QWidget* widget = responder->responderWidget();
    QWidget* input = responder->inputView();
    QWidget* accessory = responder->inputAccessoryView();
    // With a hardware keyboard only what is drawn takes room: an input view (the plate keys, a
    // wheel) and an accessory bar. A plain text field brings no keyboard at all.
    if (!m_simulation && !input && !accessory) {
        responderEnded();
        return;
    }
    const QSize window = windowSize(widget);
    const int inputHeight = input ? preferredHeight(input) : 0;
    const int keyHeight = inputHeight > 0 ? inputHeight : (m_simulation ? keyboardHeight : 0);
    const int height = keyHeight + preferredHeight(accessory);
    const QRect frame(0, window.height() - height, window.width(), height);

    // The simulated keyboard is drawn where a plain input's keyboard would be.
    const bool drawsKeys = m_simulation && !input;
    hidePanel();
    if (input || accessory || drawsKeys) {
        m_owner = widget;
        showPanel(widget->window() == widget ? nullptr : widget->window(), accessory, input, drawsKeys, height);
    }
    const bool changed = !m_visible || frame != m_frame;
    m_visible = true;
    m_frame = frame;
    if (changed)
        inject(WillChangeFrame, frame);
    inject(WillShow, frame);
}

void KeyboardNotifications::responderEnded()
{
    hidePanel();
    if (!m_visible)
        return;
    const QRect below(m_frame.x(), m_frame.bottom() + 1, m_frame.width(), m_frame.height());
    m_visible = false;
    m_frame = {};
    inject(WillChangeFrame, below);
    inject(WillHide, below);
}

void KeyboardNotifications::showPanel(QWidget* window, QWidget* accessory, QWidget* input,
                                      bool drawsKeys, int height)
{
    if (!window)
        return;
    if (!m_panel || m_panel->parentWidget() != window) {
        delete m_panel;
        m_panel = new QWidget(window);
        m_panel->setObjectName(QStringLiteral("keyboardPanel"));
        // Escape puts the keyboard (or what is drawn in its place) away: editing ends, what
        // was typed stays.
        Window::setEscapeAction(m_panel, [] {
            if (Responder* responder = Responder::current())
                responder->resignFirstResponder();
        });
        m_panel->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(m_panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    auto* layout = static_cast<QVBoxLayout*>(m_panel->layout());
    for (QWidget* view : {accessory, input}) {
        if (!view)
            continue;
        view->setParent(m_panel);
        layout->addWidget(view);
        view->show();
    }
    if (drawsKeys) {
        if (!m_keys)
            m_keys = new SimulatedKeyboard(m_panel);
        // Below the accessory bar.
        layout->removeWidget(m_keys);
        layout->addWidget(m_keys);
        m_keys->show();
    }
    m_shownAccessory = accessory;
    m_shownInput = input;
    m_panel->setGeometry(0, window->height() - height, window->width(), height);
    m_panel->show();
    m_panel->raise();
}

void KeyboardNotifications::hidePanel()
{
    for (QWidget* view : {m_shownAccessory.data(), m_shownInput.data()}) {
        if (!view)
            continue;
        view->hide();
        if (m_owner)
            view->setParent(m_owner);   // back to the responder that owns it
        else
            view->deleteLater();
    }
    m_shownAccessory = nullptr;
    m_shownInput = nullptr;
    if (m_keys)
        m_keys->hide();
    if (m_panel)
        m_panel->hide();
}

} // namespace ui
