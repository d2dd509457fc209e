/*
 * A top bar that shows one NavigationItem at a time. display() first clears the previous item's
 * title, side boxes and back button. It then takes the new item's title, its left box or else a
 * back button titled backTitle, and its right box, and moves the boxes into the bar. relayout()
 * places the side widgets in the bottom row and centres the title between them; it runs after
 * display(), on every resize, and when a watched box asks for layout.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Theme.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

constexpr int kSideMargin = 8;

QPixmap backChevron()
{
    // Drawn at twice its size with a device pixel ratio of 2, so the path below is in points and
    // the 13 by 21 point chevron stays sharp on dense screens.
    QPixmap pixmap(QSize(13, 21) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::tintColor(), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(11, 2);
    path.lineTo(2.5, 10.5);
    path.lineTo(11, 19);
    painter.drawPath(path);
    return pixmap;
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NavigationBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Theme::navigationBarStyle());
    resize(Screen::width(), Screen::topBarsHeight());

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("NavigationTitle"));
    m_title->setAlignment(Qt::AlignCenter);

    m_back = new Button(this);
    m_back->setObjectName(QStringLiteral("NavigationBackButton"));
    m_back->setBarItem(true);
    m_back->setImage(backChevron());
    m_back->setTitleColor(Theme::tintColor());
    m_back->setTitleFont(Theme::systemFont(17));
    // onBack is checked on each tap, so it can be set or cleared after construction.
    m_back->addTarget(this, QStringLiteral("back"), [this](Button*) {
        if (onBack)
            onBack();
    });
    m_back->hide();
}

QString NavigationBar::titleText() const
{
    return m_title->text();
}

void NavigationBar::display(NavigationItem* item, const QString& backTitle)
{
    // Only boxes still parented to the bar are hidden; a box since moved elsewhere is left as its
    // new owner has it.
    for (QWidget* box : {m_left.data(), m_right.data()}) {
        if (box && box->parentWidget() == this)
            box->hide();
    }
    m_left = nullptr;
    m_right = nullptr;
    m_title->clear();
    m_back->hide();
    if (!item) {
        relayout();
        return;
    }
    m_title->setText(item->title());
    if (!item->leftItems().empty()) {
        m_left = item->leftBox();
    } else if (!backTitle.isNull() && !item->hidesBackButton()) {
        m_back->setTitle(backTitle);
        m_back->sizeToFit();
        m_back->show();
    }
    if (!item->rightItems().empty())
        m_right = item->rightBox();
    for (QWidget* box : {m_left.data(), m_right.data()}) {
        if (!box)
            continue;
        if (box->parentWidget() != this)
            box->setParent(this);
        // Removing the filter first keeps a box that is displayed again from being filtered twice.
        box->removeEventFilter(this);
        box->installEventFilter(this);
        box->show();
    }
    relayout();
}

bool NavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    // An item hidden or shown by its screen changes the size of its box.
    if (event->type() == QEvent::LayoutRequest && (watched == m_left || watched == m_right))
        relayout();
    return QWidget::eventFilter(watched, event);
}

void NavigationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void NavigationBar::relayout()
{
    // The row sits at the bottom of the bar, so any height above navigationBarHeight stays empty.
    const int rowTop = height() - Screen::navigationBarHeight();
    const int rowHeight = Screen::navigationBarHeight();
    auto placeVertically = [&](QWidget* widget, int x) {
        // A widget with no valid size hint keeps its current size.
        const QSize size = widget->sizeHint().isValid() ? widget->sizeHint() : widget->size();
        const int h = std::min(size.height(), rowHeight);
        widget->setGeometry(x, rowTop + (rowHeight - h) / 2, size.width(), h);
    };
    int leftEnd = kSideMargin;
    QWidget* left = m_left ? m_left.data() : (!m_back->isHidden() ? m_back : nullptr);
    if (left && !left->isHidden()) {
        // The back button was already sized by sizeToFit in display().
        if (left != m_back)
            left->adjustSize();
        placeVertically(left, kSideMargin);
        leftEnd = left->geometry().right() + 1;
    }
    int rightStart = width() - kSideMargin;
    if (m_right && !m_right->isHidden()) {
        m_right->adjustSize();
        const int w = m_right->sizeHint().width();
        placeVertically(m_right, width() - kSideMargin - w);
        rightStart = m_right->geometry().left();
    }
    // The title stays centred on the bar, as wide as the wider side allows.
    const int side = std::max(leftEnd, width() - rightStart) + 4;
    m_title->setGeometry(side, rowTop, std::max(0, width() - 2 * side), rowHeight);
}

} // namespace ui
