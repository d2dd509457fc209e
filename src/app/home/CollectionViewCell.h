/*
 * Declares the home page's menu tile, whose three child widgets the cell builds itself and hands
 * out through accessors so a data source can set caption and icon per item.
 */
#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>

namespace app {

// A menu tile: an icon over a one-line caption.
class CollectionViewCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);

    QWidget* bgView() const { return m_bgView; }
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::ImageView* imageicon() const { return m_imageicon; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Held through QPointer, so each reads null once its widget is destroyed.
    QPointer<QWidget> m_bgView;
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::ImageView> m_imageicon;
};

} // namespace app
