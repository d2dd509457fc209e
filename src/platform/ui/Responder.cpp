#include "platform/ui/Responder.h"

#include "platform/ui/KeyboardNotifications.h"

#include <QWidget>

namespace ui {

namespace {

Responder* g_current = nullptr;
bool g_handingOver = false;

} // namespace

Responder::~Responder()
{
    forget(this);
}

Responder* Responder::current()
{
    return g_current;
}

Responder* Responder::firstResponder(QWidget* root)
{
    if (!g_current || !root)
        return nullptr;
    QWidget* widget = g_current->responderWidget();
    return widget && (widget == root || root->isAncestorOf(widget)) ? g_current : nullptr;
}

bool Responder::endEditing(QWidget* root)
{
    if (Responder* responder = firstResponder(root))
        return responder->resignFirstResponder();
    return true;
}

void Responder::didBecomeFirst(Responder* responder)
{
    g_current = responder;
}

void Responder::didResign(Responder* responder)
{
    if (g_current != responder)
        return;
    g_current = nullptr;
    if (!g_handingOver)
        KeyboardNotifications::shared().responderEnded();
}

bool Responder::isHandingOver()
{
    return g_handingOver;
}

void Responder::handOverTo(Responder* next)
{
    if (!g_current || g_current == next)
        return;
    g_handingOver = true;
    g_current->resignFirstResponder();
    g_handingOver = false;
    // A responder that refused to resign keeps the keyboard.
}

void Responder::forget(Responder* responder)
{
    if (g_current != responder)
        return;
    g_current = nullptr;
    KeyboardNotifications::shared().responderEnded();
}

} // namespace ui
