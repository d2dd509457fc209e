#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace ui {

// An item of a collection view. Content goes into contentView(); the border is drawn above
// the content, as a layer border is.
class CollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);
    ~CollectionViewCell() override;

    QWidget* contentView() const { return m_contentView; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    virtual void prepareForReuse() {}

    void setBorder(double width, const QColor& color);
    // Rounds the background and the border (and clips the content's corners to them).
    void setCornerRadius(double radius);
    double cornerRadius() const { return m_cornerRadius; }
    double borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CollectionView;
    QWidget* m_contentView = nullptr;
    QWidget* m_borderOverlay = nullptr;
    QString m_reuseIdentifier;
    double m_borderWidth = 0;
    double m_cornerRadius = 0;
    QColor m_borderColor = Qt::black;
    QColor m_backgroundColor;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_ownedByView = false;
};

} // namespace ui
