#pragma once

class QWidget;

namespace ui {

// A view that can take the keyboard (text fields and text views). At most one is the first
// responder at a time, process-wide; making another one first resigns the old one without the
// keyboard going down in between.
class Responder {
public:
    virtual ~Responder();

    virtual bool becomeFirstResponder() = 0;
    virtual bool resignFirstResponder() = 0;
    bool isFirstResponder() const { return current() == this; }
    virtual QWidget* responderWidget() = 0;

    // The input view and accessory bar shown in place of the keyboard, if any.
    virtual QWidget* inputView() const { return nullptr; }
    virtual QWidget* inputAccessoryView() const { return nullptr; }

    static Responder* current();
    // The first responder when it is `root` or inside it, else null.
    static Responder* firstResponder(QWidget* root);
    // Resigns the first responder inside `root`, if any. True when none is left there.
    static bool endEditing(QWidget* root);
    // Tab and Shift+Tab: makes the next (or previous) text input of the screen that holds
    // `from` the first responder, in reading order (top to bottom, then left to right, as shown
    // in the window); visible, enabled inputs only; no wrapping past either end. False when
    // there is no such input or it would not become first responder.
    static bool moveToNextInput(Responder* from, bool forward);

protected:
    // Called by an implementation once it has become first responder (it raises the keyboard
    // itself, after its did-begin callback) / once it has stopped being one.
    static void didBecomeFirst(Responder* responder);
    static void didResign(Responder* responder);
    // Resigns the current responder before `next` takes over; the keyboard stays up meanwhile.
    static void handOverTo(Responder* next);
    static bool isHandingOver();
    // Drops a responder that is going away, without calling into it.
    static void forget(Responder* responder);
};

} // namespace ui
