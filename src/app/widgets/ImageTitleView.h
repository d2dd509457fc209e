#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QWidget>

namespace app {

// A small square picture (the bundled "Image") with a label beside it, both centred vertically.
class ImageTitleView : public QWidget {
    Q_OBJECT
public:
    ImageTitleView();

    ui::ImageView* imageView() const { return m_imageView; }
    ui::Label* label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();

    ui::ImageView* m_imageView = nullptr;
    ui::Label* m_label = nullptr;
};

} // namespace app
