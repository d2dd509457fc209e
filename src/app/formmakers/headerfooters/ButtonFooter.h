#pragma once

#include "app/formmakers/BaseHeaderFooterView.h"
#include "app/formmakers/FormControls.h"
#include "app/formmakers/ViewMaker.h"

#include "platform/ui/Button.h"

#include <QPointer>

namespace app {

class ButtonBindableView {
public:
    virtual ~ButtonBindableView() = default;
    virtual ui::Button* buttonView() = 0;   // always there
};

// One wide rounded button (50 high, 16 points in from both sides) under a section: the
// form's submit button. The screen gives it its colour and title.
class ButtonFooterView : public BaseHeaderFooterView, public ButtonBindableView {
    Q_OBJECT
public:
    explicit ButtonFooterView(QWidget* parent = nullptr);

    ui::Button* button() const { return m_button; }
    ui::Button* buttonView() override { return m_button; }

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Button> m_button;
};

template <class T>
class ButtonHeaderFooterMaker : public BaseHeaderFooterMaker<T> {
public:
    void initialized() override { this->setViewHeight(60); }

    void viewInitialized(T& view) override
    {
        // The closure is read at the tap, so a screen may set or replace it at any time.
        runOnTap(view.buttonView(), &view, QStringLiteral("buttonAction:"), this->lifeToken(), buttonClick);
    }

    ButtonHeaderFooterMaker& onButtonClick(std::function<void()> closure)
    {
        buttonClick = std::move(closure);
        return *this;
    }

    std::function<void()> buttonClick;
};

class ButtonFooter final : public ButtonHeaderFooterMaker<ButtonFooterView> {
public:
    ButtonFooter() { initialized(); }
};

} // namespace app
