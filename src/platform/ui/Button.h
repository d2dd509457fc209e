#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QString>

#include <concepts>
#include <functional>
#include <map>
#include <vector>

namespace ui {

enum class ControlState { Normal, Highlighted, Disabled, Selected };
enum class ControlEvent { TouchUpInside, TouchDown };

// The one push button of the app. Every tap passes the process-wide tap hook (the app's
// repeat-tap guard) before any action runs, so no screen has to remember the guard.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    enum class Type { Custom, System };
    using Action = std::function<void(Button*)>;
    // Given the button and the sending of this tap's actions; calls `send` to let the tap act,
    // or not to drop it.
    using TapHook = std::function<void(Button& button, const std::function<void()>& send)>;

    explicit Button(QWidget* parent = nullptr, Type type = Type::Custom);
    ~Button() override;

    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const;
    QString currentTitle() const;                 // the title of the state shown now
    void setTitleColor(const QColor& color, ControlState state = ControlState::Normal);
    QColor titleColor(ControlState state = ControlState::Normal) const;
    QColor currentTitleColor() const;
    void setImage(const QPixmap& image, ControlState state = ControlState::Normal);
    QPixmap image(ControlState state = ControlState::Normal) const;
    void setBackgroundImage(const QPixmap& image, ControlState state = ControlState::Normal);
    QPixmap backgroundImage(ControlState state = ControlState::Normal) const;
    void setTitleFont(const QFont& font);
    QFont titleFont() const { return font(); }
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setTintColor(const QColor& color);       // the default title colour of a System button
    void setCornerRadius(double radius);
    void setBorder(double width, const QColor& color);
    void setContentInsets(const QMargins& insets);
    void sizeToFit();

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    ControlState currentState() const;

    // Adds an action for an event. Adding the same (target, name, event) again does nothing, so
    // re-wiring a reused cell's button never doubles its taps. A target that is destroyed takes
    // its actions with it.
    void addTarget(QObject* target, const QString& name, Action action,
                   ControlEvent event = ControlEvent::TouchUpInside);
    // The short form: the action is a member function of the target, and the function itself
    // is what makes the registration unique, so the action is named once:
    //     button->addTarget(this, &LoginViewController::OnLogin);
    // The function may be one the target inherits.
    template <class T, class C>
        requires std::derived_from<T, C> && std::derived_from<T, QObject>
    void addTarget(T* target, void (C::*method)(), ControlEvent event = ControlEvent::TouchUpInside)
    {
        addTarget(target, memberName(method), [target, method](Button*) { (target->*method)(); },
                  event);
    }
    template <class T, class C>
        requires std::derived_from<T, C> && std::derived_from<T, QObject>
    void addTarget(T* target, void (C::*method)(Button*),
                   ControlEvent event = ControlEvent::TouchUpInside)
    {
        addTarget(target, memberName(method),
                  [target, method](Button* sender) { (target->*method)(sender); }, event);
    }
    void removeTarget(QObject* target, const QString& name = {},
                      ControlEvent event = ControlEvent::TouchUpInside);
    int actionCount(ControlEvent event = ControlEvent::TouchUpInside) const;

    // Runs the actions of a tap as a user's tap would, through the tap hook.
    void sendActions(ControlEvent event = ControlEvent::TouchUpInside);

    static void setTapHook(TapHook hook);        // empty: no guard
    // A control standing for a bar item (the navigation bar's back item) rather than a button:
    // its taps never go through the tap hook.
    void setBarItem(bool barItem) { m_barItem = barItem; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    // A registration name that is unique per member function: the bytes of its pointer.
    template <class M>
    static QString memberName(M method)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
        return QStringLiteral("&") + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof(M)).toHex());
    }

    struct Target;
    std::vector<Target> m_targets;
    std::map<ControlState, QString> m_titles;
    std::map<ControlState, QColor> m_titleColors;
    std::map<ControlState, QPixmap> m_images;
    std::map<ControlState, QPixmap> m_backgroundImages;
    QColor m_backgroundColor = Qt::transparent;
    QColor m_tintColor = QColor(0, 122, 255);
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    QColor m_borderColor;
    QMargins m_contentInsets;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_inside = false;
    bool m_barItem = false;
    int m_tag = 0;
    Type m_type = Type::Custom;
};

} // namespace ui
