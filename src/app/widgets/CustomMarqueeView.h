#pragma once

#include "platform/ui/Label.h"

#include <QWidget>

namespace app {

// A marquee item: one large label filling the view.
class CustomMarqueeView : public QWidget {
    Q_OBJECT
public:
    CustomMarqueeView();

    ui::Label* label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::Label* m_label = nullptr;
};

} // namespace app
