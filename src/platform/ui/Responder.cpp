/*
 * Keeps the process-wide first responder in a file-level pointer, plus the keyboard bookkeeping
 * around it. Implementations report changes through didBecomeFirst and didResign. handOverTo sets
 * a flag while the old responder resigns, so didResign skips the keyboard-ended notification.
 * forget clears the pointer for a responder being destroyed. moveToNextInput first lets an
 * enclosing table with a moveEditing hook decide, then falls back to ordering the screen's inputs
 * by position.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QWidget>

#include <algorithm>
#include <iterator>
#include <vector>

namespace ui {

namespace {

Responder* g_current = nullptr;
bool g_handingOver = false;

} // namespace

bool Responder::moveToNextInput(Responder* from, bool forward)
{
    QWidget* origin = from ? from->responderWidget() : nullptr;
    if (!origin)
        return false;
    // A table that moves editing itself (a form) goes first.
    for (QWidget* w = origin->parentWidget(); w; w = w->parentWidget()) {
        if (auto* table = qobject_cast<TableView*>(w); table && table->moveEditing) {
            if (table->moveEditing(origin, forward))
                return true;
            break;
        }
    }
    // The screen: the outermost view owned by a screen that holds the input.
    QWidget* root = nullptr;
    // root is overwritten on every match, so it ends at the outermost ancestor that has a view
    // controller. Without one, the whole window is searched.
    for (QWidget* w = origin; w; w = w->parentWidget())
        if (ViewController::forView(w))
            root = w;
    if (!root)
        root = origin->window();
    QWidget* window = root->window();
    struct Input {
        QPoint at;
        Responder* responder;
    };
    std::vector<Input> inputs;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        auto* responder = dynamic_cast<Responder*>(w);
        // A widget counts only when it is its own responder widget.
        if (!responder || responder->responderWidget() != w)
            continue;
        // The origin is kept even when hidden, disabled or unfocusable, so it can always be found
        // in the sorted list.
        if (w != origin && (!w->isVisibleTo(window) || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus))
            continue;
        inputs.push_back({w->mapTo(window, QPoint(0, 0)), responder});
    }
    // Inputs are sorted by top-left corner in window coordinates, with ties on y broken by x. For
    // example, fields at (16,100), (200,100) and (16,150) come in that order. The stable sort
    // keeps child order for identical corners.
    std::stable_sort(inputs.begin(), inputs.end(), [](const Input& a, const Input& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    const auto here = std::find_if(inputs.begin(), inputs.end(),
                                   [from](const Input& input) { return input.responder == from; });
    // An origin that is not its own responder widget is not in the list, so nothing moves.
    if (here == inputs.end())
        return false;
    if (forward) {
        for (auto it = here + 1; it != inputs.end(); ++it)
            if (it->responder->becomeFirstResponder())
                return true;
    } else {
        // make_reverse_iterator(here) starts at the element just before the origin, so the
        // backward walk never retries the origin itself.
        for (auto it = std::make_reverse_iterator(here); it != inputs.rend(); ++it)
            if (it->responder->becomeFirstResponder())
                return true;
    }
    return false;
}

Responder::~Responder()
{
    // The pointer is cleared without calling into the object, because its derived part has already
    // been destroyed at this point.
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
    // The current responder is returned only when its widget is root itself or lies inside root. A
    // responder in another window gives null.
    return widget && (widget == root || root->isAncestorOf(widget)) ? g_current : nullptr;
}

bool Responder::endEditing(QWidget* root)
{
    if (Responder* responder = firstResponder(root))
        return responder->resignFirstResponder();
    // With no responder inside root there is nothing to resign, so editing counts as ended.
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
    // During a handover the keyboard stays up, so no end notification goes out.
    if (!g_handingOver)
        KeyboardNotifications::shared().responderEnded();
}

bool Responder::isHandingOver()
{
    return g_handingOver;
}

void Responder::handOverTo(Responder* next)
{
    // Nothing happens when no one is editing or when next is already the current responder.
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
