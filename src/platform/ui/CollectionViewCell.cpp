/*
 * A collection item widget with a content view that fills it, a background the cell paints itself,
 * and a border drawn by a separate child overlay. The overlay is transparent to the mouse and is
 * raised above the content, so the border sits on top of whatever is placed there. It is created
 * lazily on the first positive border width. Each resize keeps both children the size of the cell.
 * Selection and highlight are only stored here; subclasses override the setters to show them.
 */
#include "platform/ui/CollectionViewCell.h"

#include <QPainter>

#include <algorithm>

namespace ui {

namespace {

// Reads width, colour and corner radius from the cell at each paint, so the cell only needs to
// call update.
class BorderOverlay : public QWidget {
public:
    explicit BorderOverlay(CollectionViewCell* cell) : QWidget(cell), m_cell(cell)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const double w = m_cell->borderWidth();
        if (w <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_cell->borderColor(), w));
        p.setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so insetting by half the width keeps it inside the
        // widget. The radius shrinks by the same amount so the outer edge follows the cell's
        // corner: width 2 with radius 8 gives inset 1 and radius 7.
        const QRectF edge = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        const double r = std::max(0.0, m_cell->cornerRadius() - w / 2);
        p.drawRoundedRect(edge, r, r);
    }

private:
    CollectionViewCell* m_cell;
};

} // namespace

CollectionViewCell::CollectionViewCell(QWidget* parent)
    : QWidget(parent)
{
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

CollectionViewCell::~CollectionViewCell() = default;

void CollectionViewCell::setBorder(double width, const QColor& color)
{
    m_borderWidth = width;
    m_borderColor = color;
    // Once made, the overlay is kept even if the width later drops to 0; its paint then draws
    // nothing.
    if (width > 0 && !m_borderOverlay) {
        m_borderOverlay = new BorderOverlay(this);
        m_borderOverlay->setGeometry(rect());
        m_borderOverlay->show();
    }
    if (m_borderOverlay) {
        // Raised on each call so content added after creation does not cover the border.
        m_borderOverlay->raise();
        m_borderOverlay->update();
    }
}

void CollectionViewCell::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
}

void CollectionViewCell::paintEvent(QPaintEvent*)
{
    if (!m_backgroundColor.isValid() || m_backgroundColor.alpha() == 0)
        return;
    QPainter p(this);
    if (m_cornerRadius > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_backgroundColor);
        p.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        return;
    }
    p.fillRect(rect(), m_backgroundColor);
}

void CollectionViewCell::setCornerRadius(double radius)
{
    // Negative radii clamp to 0. The overlay repaints as well because its corner arc depends on
    // the radius.
    m_cornerRadius = std::max(0.0, radius);
    update();
    if (m_borderOverlay)
        m_borderOverlay->update();
}

void CollectionViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
    if (m_borderOverlay) {
        m_borderOverlay->setGeometry(rect());
        m_borderOverlay->raise();
    }
}

} // namespace ui
