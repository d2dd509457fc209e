/*
 * Implements a button that keeps titles, colours and images per state, falls back to the Normal
 * state's values, and paints everything itself over a rounded background with an optional border.
 * m_pressed and m_inside track a press to give the Highlighted state. TouchDown fires on press,
 * and TouchUpInside fires only on a release inside the bounds. addTarget drops duplicate
 * registrations and removes targets whose object is destroyed. sendActions delivers one tap's
 * actions together, through the shared tap hook unless m_barItem is set.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace ui {

// alive tells at send time whether target still exists; destroyedConnection is cut whenever the
// entry is removed.
struct Button::Target {
    QObject* target = nullptr;          // identity only; may be gone
    QPointer<QObject> alive;
    QString name;
    ControlEvent event = ControlEvent::TouchUpInside;
    Action action;
    QMetaObject::Connection destroyedConnection;
};

namespace {

Button::TapHook& installedHook()
{
    // A function-local static: one hook shared by every button, created on first use.
    static Button::TapHook hook;
    return hook;
}

// Per-state values fall back to the Normal state's, as on the phone.
template <typename Map>
auto valueFor(const Map& map, ControlState state) -> typename Map::mapped_type
{
    if (auto it = map.find(state); it != map.end())
        return it->second;
    if (auto it = map.find(ControlState::Normal); it != map.end())
        return it->second;
    // When neither state has a value, the result is a default-constructed value such as an empty
    // title, an invalid colour or a null pixmap.
    return {};
}

} // namespace

Button::Button(QWidget* parent, Type type)
    : QAbstractButton(parent)
    , m_type(type)
{
    setFocusPolicy(Qt::NoFocus);
    QFont font = this->font();
    ui::setFontPoints(font, 15);
    setFont(font);
}

Button::~Button()
{
    for (Target& target : m_targets)
        disconnect(target.destroyedConnection);
}

void Button::setTitle(const QString& title, ControlState state)
{
    m_titles[state] = title;
    // Only the Normal title feeds QAbstractButton's text; other states' titles live only in
    // m_titles.
    if (state == ControlState::Normal)
        setText(title);
    updateGeometry();
    update();
}

QString Button::title(ControlState state) const
{
    return valueFor(m_titles, state);
}

QString Button::currentTitle() const
{
    return title(currentState());
}

void Button::setTitleColor(const QColor& color, ControlState state)
{
    m_titleColors[state] = color;
    update();
}

QColor Button::titleColor(ControlState state) const
{
    const QColor stored = valueFor(m_titleColors, state);
    // An invalid stored colour means none was set. Custom buttons then default to white; others
    // use grey when disabled, the tint at 20% alpha when highlighted, and the plain tint
    // otherwise.
    if (stored.isValid())
        return stored;
    if (m_type == Type::Custom)
        return Qt::white;
    if (state == ControlState::Disabled)
        return QColor(142, 142, 147);
    QColor tint = m_tintColor;
    if (state == ControlState::Highlighted)
        tint.setAlphaF(0.2f);
    return tint;
}

QColor Button::currentTitleColor() const
{
    return titleColor(currentState());
}

void Button::setImage(const QPixmap& image, ControlState state)
{
    m_images[state] = image;
    updateGeometry();
    update();
}

QPixmap Button::image(ControlState state) const
{
    return valueFor(m_images, state);
}

void Button::setBackgroundImage(const QPixmap& image, ControlState state)
{
    m_backgroundImages[state] = image;
    update();
}

QPixmap Button::backgroundImage(ControlState state) const
{
    return valueFor(m_backgroundImages, state);
}

void Button::setTitleFont(const QFont& font)
{
    setFont(font);
    updateGeometry();
    update();
}

void Button::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void Button::setTintColor(const QColor& color)
{
    m_tintColor = color;
    update();
}

void Button::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void Button::setBorder(double width, const QColor& color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void Button::setContentInsets(const QMargins& insets)
{
    m_contentInsets = insets;
    updateGeometry();
    update();
}

void Button::sizeToFit()
{
    resize(sizeHint());
}

void Button::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

ControlState Button::currentState() const
{
    // The order of precedence is Disabled, then Highlighted, then Selected; Highlighted also needs
    // the press to still be inside the bounds.
    if (!isEnabled())
        return ControlState::Disabled;
    if (m_pressed && m_inside)
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

void Button::addTarget(QObject* target, const QString& name, Action action, ControlEvent event)
{
    // The same target, name and event register only once, and a repeated add keeps the first
    // action.
    for (const Target& existing : m_targets) {
        if (existing.target == target && existing.name == name && existing.event == event)
            return;
    }
    Target entry;
    entry.target = target;
    entry.alive = target;
    entry.name = name;
    entry.event = event;
    entry.action = std::move(action);
    if (target) {
        // When the target is destroyed, every entry for it goes, whatever its name or event.
        entry.destroyedConnection = connect(target, &QObject::destroyed, this, [this, target] {
            std::erase_if(m_targets, [target](const Target& t) { return t.target == target; });
        });
    }
    m_targets.push_back(std::move(entry));
}

void Button::removeTarget(QObject* target, const QString& name, ControlEvent event)
{
    // A null target or an empty name matches any; the event must always match.
    std::erase_if(m_targets, [&](const Target& t) {
        const bool match = (!target || t.target == target) && (name.isEmpty() || t.name == name)
                           && t.event == event;
        if (match)
            disconnect(t.destroyedConnection);
        return match;
    });
}

int Button::actionCount(ControlEvent event) const
{
    return static_cast<int>(std::count_if(m_targets.begin(), m_targets.end(),
                                          [event](const Target& t) { return t.event == event; }));
}

void Button::sendActions(ControlEvent event)
{
    struct Pending {
        bool hasTarget;
        QPointer<QObject> alive;
        Action action;
    };
    std::vector<Pending> pending;
    // A snapshot: actions added or removed by a running action do not change this tap's list.
    for (const Target& t : m_targets) {
        if (t.event == event && t.action)
            pending.push_back({t.target != nullptr, t.alive, t.action});
    }
    if (pending.empty())
        return;

    // Everything one tap sends runs together, in the order it was added; an action may destroy
    // the button or a later target, which then stops or skips the rest.
    QPointer<Button> self(this);
    const std::function<void()> send = [self, pending] {
        for (const Pending& p : pending) {
            if (!self)
                return;
            // Entries added without a target always run; entries with a target are skipped once it
            // is gone.
            if (p.hasTarget && !p.alive)
                continue;
            p.action(self);
        }
    };
    // With m_barItem set the hook is bypassed and the actions run at once; otherwise the hook
    // receives the whole batch and decides when to run it.
    const TapHook hook = m_barItem ? TapHook() : installedHook();
    if (hook)
        hook(*this, send);
    else
        send();
}

void Button::setTapHook(TapHook hook)
{
    installedHook() = std::move(hook);
}

void Button::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_inside = true;
    update();
    QPointer<Button> self(this);
    // A TouchDown action may delete the button, and then the event is left untouched.
    sendActions(ControlEvent::TouchDown);
    if (self)
        event->accept();
}

void Button::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    // Dragging out drops the Highlighted state and dragging back in restores it; only a change
    // triggers a repaint.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_inside) {
        m_inside = inside;
        update();
    }
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    const bool tapped = rect().contains(event->position().toPoint());
    // The press state is reset before sending, so an action that deletes the button leaves no
    // member to touch afterwards.
    m_pressed = false;
    m_inside = false;
    update();
    event->accept();
    if (tapped)
        sendActions(ControlEvent::TouchUpInside);
}

void Button::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Disabling during a press cancels it, so the later release is ignored and fires no
        // TouchUpInside.
        m_pressed = false;
        m_inside = false;
        update();
    }
    QAbstractButton::changeEvent(event);
}

QSize Button::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QString shown = currentTitle();
    const QPixmap icon = image(currentState());
    const QSize iconSize = icon.isNull() ? QSize() : icon.deviceIndependentSize().toSize();
    // Icon and title sit side by side, so their widths add and the taller one sets the height; the
    // insets go around both.
    const int width = (shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown)) + iconSize.width();
    const int height = std::max(shown.isEmpty() ? 0 : metrics.height(), iconSize.height());
    return QSize(width + m_contentInsets.left() + m_contentInsets.right(),
                 height + m_contentInsets.top() + m_contentInsets.bottom());
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ControlState state = currentState();
    const QRectF bounds = rect();

    QPainterPath shape;
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    // Clipping to the rounded shape keeps background images inside the corners.
    painter.setClipPath(shape);
    if (m_backgroundColor.alpha() > 0)
        painter.fillPath(shape, m_backgroundColor);
    if (const QPixmap background = backgroundImage(state); !background.isNull())
        painter.drawPixmap(bounds, background, background.rect());

    const QRect content = rect().marginsRemoved(m_contentInsets);
    const QPixmap icon = image(state);
    const QSize iconSize = icon.isNull() ? QSize() : icon.deviceIndependentSize().toSize();
    const QString shown = currentTitle();
    const QFontMetrics metrics(font());
    // Whole-pixel advances round down: a title that fits is measured in fractions, or it would
    // be shortened by a fraction of a pixel.
    const qreal advance = shown.isEmpty() ? 0 : QFontMetricsF(font()).horizontalAdvance(shown);
    const int available = std::max(0, content.width() - iconSize.width());
    // For example, with 70 px left beside the icon, an 80.3 px title gets 70 px and is elided in
    // the middle, while a 69.6 px title gets 70 px and is drawn whole.
    const int titleWidth = std::min(int(std::ceil(advance)), available);
    const int total = iconSize.width() + titleWidth;
    // The icon and the title are centred together within the content box.
    int x = content.x() + (content.width() - total) / 2;
    if (!icon.isNull()) {
        const QRect iconRect(x, content.y() + (content.height() - iconSize.height()) / 2,
                             iconSize.width(), iconSize.height());
        painter.drawPixmap(iconRect, icon);
        x += iconSize.width();
    }
    if (!shown.isEmpty()) {
        painter.setPen(titleColor(state));
        painter.setFont(font());
        const QRect titleRect(x, content.y(), titleWidth, content.height());
        painter.drawText(titleRect, Qt::AlignCenter,
                         advance <= available ? shown : metrics.elidedText(shown, Qt::ElideMiddle, titleWidth));
    }

    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // The border is drawn without clipping and inset by half its width, so the stroke lies
        // inside the bounds; its radius shrinks by the same amount.
        painter.setClipping(false);
        const qreal half = m_borderWidth / 2;
        QPainterPath border;
        border.addRoundedRect(bounds.adjusted(half, half, -half, -half),
                              std::max(0.0, m_cornerRadius - half), std::max(0.0, m_cornerRadius - half));
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(border);
    }
}

} // namespace ui
