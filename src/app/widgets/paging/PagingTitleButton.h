#pragma once

#include "platform/ui/Button.h"

#include <QRectF>

namespace app {

// A title of the paging title bar. Keeps its frame in points and an enlargement about its
// centre: frame() is the enlarged box, as the slider line arithmetic reads it, and the title
// font grows with the scale so that the enlargement shows.
class PagingTitleButton : public ui::Button {
    Q_OBJECT
public:
    explicit PagingTitleButton(QWidget* parent = nullptr);

    // The frame at scale 1.
    void setBaseFrame(const QRectF& frame);
    QRectF baseFrame() const { return m_baseFrame; }
    QRectF frame() const;
    double scale() const { return m_scale; }
    void setScale(double scale);
    void setBaseFont(const QFont& font);

private:
    void apply();

    QRectF m_baseFrame;
    double m_scale = 1;
    QFont m_baseFont;
};

} // namespace app
