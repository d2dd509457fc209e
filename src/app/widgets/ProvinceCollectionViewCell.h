/*
 * Declares the key cell whose label the keyboard fills in; the constructor makes the label, and
 * its geometry follows the cell's resizes.
 */
#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"

#include <QPointer>

namespace app {

// One key of the plate keyboard.
class ProvinceCollectionViewCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    explicit ProvinceCollectionViewCell(QWidget* parent = nullptr);
    ui::Label* label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // As a QPointer it reads as null once the label has been destroyed.
    QPointer<ui::Label> m_label;
};

} // namespace app
