#pragma once

#include "app/formmakers/LimitedTextArea.h"

#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

namespace app {

// A counted text area of a sampling step: 45 characters, counter "0/45" at first, the limit
// told as "最多可输入45个字", a light-grey rounded border.
template <class Cell>
std::unique_ptr<LimitedTextArea<Cell>> makeSampleTextArea(const std::shared_ptr<TextViewRowMaker<Cell>>& row,
                                                          const QString& title, const QString& placeholder,
                                                          ui::ViewController* screen,
                                                          std::function<void(Cell&)> more = {})
{
    constexpr int limit = 45;
    row->title = title;
    row->placeholder = placeholder;
    // A row takes one set-up: `more` finishes the cell.
    row->cellSetup([more](Cell& cell) {
        if (more)
            more(cell);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.textView()->setBorder(0.5, QColor(Qt::lightGray), 5);
    });
    auto area = std::make_unique<LimitedTextArea<Cell>>(row, limit, screen);
    area->setLimitMessage(QStringLiteral("最多可输入%1个字").arg(limit));
    return area;
}

// The scan button of the seal rows and the camera button of the photo row; drawn here when
// the icon set has none.
QPixmap sampleScanButtonImage();
QPixmap sampleCameraButtonImage();

} // namespace app
