/*
 * Makes and places the controls that form cells, headers and footers share, and wires button taps
 * to closures owned by a row or a view.
 */
#include "app/formmakers/FormControls.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace app {

ui::Label* makeTitleLabel(QWidget* content)
{
    auto* label = new ui::Label(content);
    label->setTextColor(colors::pureBlue);
    label->setFont(systemFont17());
    return label;
}

ui::Label* makeValueLabel(QWidget* content)
{
    auto* label = new ui::Label(content);
    label->setTextColor(colors::black);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(systemFont16());
    return label;
}

ui::Button* makeRoundedTextButton(QWidget* parent)
{
    auto* button = new ui::Button(parent);
    QFont font = button->font();
    ui::setFontPoints(font, 17);
    button->setTitleFont(font);
    button->setTitleColor(colors::white, ui::ControlState::Normal);
    // While pressed, the title changes to the row's disabled-text colour.
    button->setTitleColor(colors::rowDisabledText, ui::ControlState::Highlighted);
    button->setCornerRadius(5);
    return button;
}

int titleWidth(const ui::Label* title, int contentWidth, int reserve)
{
    // The title gets its natural width, capped at the content width less the reserve. Example:
    // hint 120, content 100, reserve 32 gives 68. Content narrower than the reserve gives 0.
    return std::clamp(title->sizeHint().width(), 0, std::max(0, contentWidth - reserve));
}

int placeTitle(ui::Label* title, const QWidget* content, int reserve)
{
    const int width = titleWidth(title, content->width(), reserve);
    title->setGeometry(16, 0, width, content->height());
    return width;
}

void placeCentred(ui::Label* label, const QWidget* content)
{
    // A label wider than the content is cut to the content width and starts at x 0.
    const int width = std::min(label->sizeHint().width(), content->width());
    label->setGeometry((content->width() - width) / 2, 0, width, content->height());
}

void placeRightButton(ui::Button* button, const QWidget* content)
{
    // Example: content 375 × 44 puts the button at x 329, y 7.
    button->setGeometry(content->width() - 16 - 30, (content->height() - 30) / 2, 30, 30);
}

void runOnTap(ui::Button* button, QObject* target, const QString& action, std::weak_ptr<const char> life,
              const std::function<void()>& closure)
{
    // A null button is not wired at all.
    if (!button)
        return;
    // The closure is a field of the owner: it is touched only while the owner's token lives.
    button->addTarget(target, action, [life = std::move(life), &closure](ui::Button*) {
        if (!life.expired() && closure)
            closure();
    });
}

} // namespace app
