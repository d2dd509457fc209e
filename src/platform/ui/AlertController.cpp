/*
 * Builds alerts and action sheets as view controllers whose view is a dimmed, screen-sized
 * Backdrop holding one or two card frames. loadView creates the Backdrop. rebuild runs again after
 * every change to the message, actions or fields; it discards the cards and lays them out afresh
 * from m_actions and m_fields. Button taps, tapAction, cancel and taps beside a sheet all go
 * through runAction, which lets only the first answer of a presentation through and runs its
 * handler after dismissal. The controller owns the text fields whenever they are not placed in a
 * card, so they survive rebuilds.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/Screen.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr int kAlertWidth = 270;
constexpr int kSheetMargin = 8;

// A one-pixel line styled by its object name; WA_StyledBackground lets the style sheet paint this
// plain QWidget.
QWidget* separator(Qt::Orientation orientation)
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("AlertSeparator"));
    line->setAttribute(Qt::WA_StyledBackground);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

// Gives the actionStyle property value that the style sheet can match on; Default yields
// "default".
QString styleName(AlertController::ActionStyle style)
{
    switch (style) {
    case AlertController::ActionStyle::Cancel:
        return QStringLiteral("cancel");
    case AlertController::ActionStyle::Destructive:
        return QStringLiteral("destructive");
    case AlertController::ActionStyle::Default:
        break;
    }
    return QStringLiteral("default");
}

// The height a card needs at a given width, so that wrapped labels make the card taller; it falls
// back to sizeHint when the layout does not trade height for width.
int heightFor(QWidget* card, int width)
{
    QLayout* layout = card->layout();
    if (layout && layout->hasHeightForWidth())
        return layout->totalHeightForWidth(width);
    return card->sizeHint().height();
}

} // namespace

// The dimmed backdrop covering the window, holding the card(s).
class AlertController::Backdrop : public QWidget {
public:
    explicit Backdrop(bool sheet) : m_sheet(sheet)
    {
        setObjectName(QStringLiteral("AlertBackdrop"));
        setStyleSheet(Theme::alertStyle());
        // Starts at the screen's size; resizeEvent re-places the cards for any later size.
        resize(Screen::size());
    }

    QFrame* card = nullptr;
    QFrame* cancelCard = nullptr;
    std::function<void()> onOutsideTap;

    // An alert card is centred at a fixed 270 px width. Sheet cards span the width less 8 px
    // margins and stack upward from above the bottom safe-area inset, with the cancel card lowest.
    // For example, a 375 px-wide backdrop gives 359 px sheet cards.
    void place()
    {
        if (!card)
            return;
        if (!m_sheet) {
            const int h = heightFor(card, kAlertWidth);
            card->setGeometry((width() - kAlertWidth) / 2, (height() - h) / 2, kAlertWidth, h);
            return;
        }
        const int w = width() - 2 * kSheetMargin;
        int bottom = height() - std::max(kSheetMargin, Screen::safeAreaInsets().bottom());
        if (cancelCard) {
            const int h = heightFor(cancelCard, w);
            cancelCard->setGeometry(kSheetMargin, bottom - h, w, h);
            bottom -= h + kSheetMargin;
        }
        const int h = heightFor(card, w);
        card->setGeometry(kSheetMargin, bottom - h, w, h);
        // A sheet with only a cancel action and no title, message or field leaves the main card's
        // layout empty, so the card is hidden rather than shown blank.
        card->setVisible(h > 0 && card->layout() && card->layout()->count() > 0);
    }

    // The union of the visible cards, offset by the backdrop's position. Absent or hidden cards
    // add nothing, so the result can be empty.
    QRect box() const
    {
        QRect united;
        for (QFrame* frame : {card, cancelCard}) {
            if (frame && !frame->isHidden())
                united |= frame->geometry().translated(pos());
        }
        return united;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::dimColor());
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
        // Toasts in the parent are arranged again so they can keep clear of the cards' new place.
        Toast::arrange(parentWidget());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Nothing under the backdrop may be touched while the alert is up.
        event->accept();
        if (onOutsideTap)
            onOutsideTap();
    }

private:
    bool m_sheet;
};

AlertController::AlertController(const QString& title, const QString& message, Style style,
                                 QObject* parent)
    : ViewController(parent), m_style(style), m_message(message)
{
    setTitle(title);
    // OverCurrentContext keeps the presenter visible beneath the dimmed backdrop.
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

AlertController::~AlertController()
{
    // Fields not yet placed in a view have no parent to delete them.
    for (const QPointer<AlertTextField>& field : m_fields) {
        if (field && !field->parent())
            delete field.data();
    }
}

void AlertController::setMessage(const QString& message)
{
    m_message = message;
    rebuild();
}

void AlertController::addAction(const QString& title, ActionStyle style, Handler handler)
{
    m_actions.push_back(Action{title, style, std::move(handler)});
    rebuild();
}

QStringList AlertController::actionTitles() const
{
    QStringList titles;
    for (const Action& action : m_actions)
        titles << action.title;
    return titles;
}

AlertController::ActionStyle AlertController::actionStyle(int index) const
{
    // An index out of range answers Default.
    return index >= 0 && index < int(m_actions.size()) ? m_actions[std::size_t(index)].style
                                                      : ActionStyle::Default;
}

void AlertController::addTextField(const std::function<void(AlertTextField*)>& configure)
{
    // Sheets take no fields: the call does nothing, and configure is not run.
    if (m_style != Style::Alert)
        return;
    auto* field = new AlertTextField;
    field->setMinimumHeight(28);
    if (configure)
        configure(field);
    // Held through QPointer, so a field deleted elsewhere drops out of textFields and rebuild.
    m_fields.emplace_back(field);
    rebuild();
}

std::vector<AlertTextField*> AlertController::textFields() const
{
    std::vector<AlertTextField*> fields;
    for (const QPointer<AlertTextField>& field : m_fields) {
        if (field)
            fields.push_back(field);
    }
    return fields;
}

int AlertController::cancelIndex() const
{
    // Only the first Cancel-styled action counts; any later ones are laid out as ordinary actions.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].style == ActionStyle::Cancel)
            return int(i);
    }
    return -1;
}

bool AlertController::tapAction(const QString& title)
{
    if (!presentingViewController())
        return false;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // The first action with a matching title decides. If the alert is already answered the tap
        // is refused, even when a later action shares that title.
        if (m_actions[i].title == title) {
            if (m_answered)
                return false;
            runAction(int(i));
            return true;
        }
    }
    return false;
}

bool AlertController::cancel()
{
    const int index = cancelIndex();
    if (!presentingViewController() || index < 0 || m_answered)
        return false;
    runAction(index);
    return true;
}

void AlertController::viewDidAppear()
{
    // A field that takes no touches takes no keyboard either: the first one the user could
    // tap gets it.
    for (const QPointer<AlertTextField>& field : m_fields) {
        if (field && field->isEnabled() && field->isUserInteractionEnabled()) {
            field->becomeFirstResponder();
            return;
        }
    }
}

QRect AlertController::boxGeometry() const
{
    // Before loadView, or while no presenter holds the alert, there is no box.
    return m_backdrop && presentingViewController() ? m_backdrop->box() : QRect();
}

AlertController* AlertController::presented()
{
    Window* window = Window::keyWindow();
    return window ? window->presentedAlert() : nullptr;
}

void AlertController::viewWillAppear()
{
    // Each presentation starts unanswered, so an alert presented again can be answered again.
    m_answered = false;
}

void AlertController::runAction(int index)
{
    // The first tap answers; a second tap on the way out does nothing.
    if (m_answered || index < 0 || index >= int(m_actions.size()))
        return;
    m_answered = true;
    // The handler is copied into the dismissal callback, so it still runs if m_actions changes
    // before dismissal ends.
    Handler handler = m_actions[std::size_t(index)].handler;
    dismiss(true, [handler] {
        if (handler)
            handler();
    });
}

QWidget* AlertController::loadView()
{
    m_backdrop = new Backdrop(m_style == Style::ActionSheet);
    // On a plain alert, the backdrop only swallows the tap.
    m_backdrop->onOutsideTap = [this] {
        // Tapping beside an action sheet cancels it, when it has a cancel action.
        if (m_style == Style::ActionSheet && cancelIndex() >= 0)
            runAction(cancelIndex());
    };
    rebuild();
    return m_backdrop;
}

void AlertController::rebuild()
{
    // Before loadView there is no backdrop, and the first build happens there.
    if (!m_backdrop)
        return;
    // Fields keep what the user typed: take them out before the old cards go.
    for (const QPointer<AlertTextField>& field : m_fields) {
        if (field)
            field->setParent(nullptr);
    }
    // Later: the old card may hold the button whose tap led here.
    for (QFrame* old : {m_backdrop->card, m_backdrop->cancelCard}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    // Cleared now so that place and box never see cards already on their way out.
    m_backdrop->card = nullptr;
    m_backdrop->cancelCard = nullptr;

    const bool sheet = m_style == Style::ActionSheet;
    auto* card = new QFrame(m_backdrop);
    card->setObjectName(QStringLiteral("AlertCard"));
    card->setProperty("sheet", sheet);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 19, 16, 19);
    headerLayout->setSpacing(4);
    // Records whether the card has a header; without one, the first button in a column gets no
    // separator above it.
    bool hasHeader = false;
    // Title first, then message; an empty text gets no label.
    for (const auto& [text, name] : {std::pair{title(), "AlertTitle"}, std::pair{m_message, "AlertMessage"}}) {
        if (text.isEmpty())
            continue;
        auto* label = new QLabel(text);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        headerLayout->addWidget(label);
        hasHeader = true;
    }
    for (const QPointer<AlertTextField>& field : m_fields) {
        if (!field)
            continue;
        headerLayout->addWidget(field);
        field->show();
        hasHeader = true;
    }
    if (hasHeader)
        column->addWidget(header);
    else
        delete header;

    // Each button is bound to its action's index at build time; a rebuild makes new buttons with
    // fresh indices.
    auto makeButton = [this](int index) {
        const Action& action = m_actions[std::size_t(index)];
        auto* button = new QPushButton(action.title);
        button->setObjectName(QStringLiteral("AlertAction"));
        button->setProperty("actionStyle", styleName(action.style));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QPushButton::clicked, this, [this, index] { runAction(index); });
        return button;
    };

    // The phone's placement: a pair side by side with cancel on the left; otherwise a column
    // with cancel last; on a sheet, cancel in a card of its own.
    std::vector<int> order;
    const int cancel = cancelIndex();
    for (int i = 0; i < int(m_actions.size()); ++i) {
        if (i != cancel)
            order.push_back(i);
    }
    // For example, OK (0) and Cancel (1) on an alert give the order [1, 0], with Cancel on the
    // left. Three actions with Cancel at 0 give [1, 2, 0]. On a sheet, cancel stays out of the
    // order and gets its own card.
    const bool pair = !sheet && m_actions.size() == 2;
    if (cancel >= 0 && !sheet)
        order.insert(pair ? order.begin() : order.end(), cancel);

    if (pair) {
        column->addWidget(separator(Qt::Horizontal));
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(makeButton(order[0]), 1);
        row->addWidget(separator(Qt::Vertical));
        row->addWidget(makeButton(order[1]), 1);
        column->addLayout(row);
    } else {
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (hasHeader || i > 0)
                column->addWidget(separator(Qt::Horizontal));
            column->addWidget(makeButton(order[i]));
        }
    }
    m_backdrop->card = card;

    // Its button comes from the same makeButton, so it answers through runAction like the other
    // buttons.
    if (sheet && cancel >= 0) {
        auto* cancelCard = new QFrame(m_backdrop);
        cancelCard->setObjectName(QStringLiteral("AlertCancelCard"));
        auto* cancelLayout = new QVBoxLayout(cancelCard);
        cancelLayout->setContentsMargins(0, 0, 0, 0);
        cancelLayout->addWidget(makeButton(cancel));
        m_backdrop->cancelCard = cancelCard;
        cancelCard->show();
    }
    card->show();
    m_backdrop->place();
    // A toast over the alert moves clear of its new box.
    if (presentingViewController())
        Toast::arrange(m_backdrop->parentWidget());
}

} // namespace ui
