#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace app {

// The two pages of the plate keyboard and where their keys go in a grid of a given size.
struct PlateKeyboardLayout {
    enum class Page { Province, NumberLetter };

    static const std::vector<QStringList>& provinceRows();
    static const std::vector<QStringList>& numberLetterRows();
    static const std::vector<QStringList>& rows(Page page);

    // Keys are a tenth of the width less 6; the hide and delete keys are twice as wide.
    static QSizeF keySize(Page page, int row, int item, double gridWidth, double gridHeight);
    // Each row is centred by equal left and right insets (the table's, unless the row would not
    // fit between them); the flow layout spreads its keys between them.
    static QMarginsF rowInset(Page page, int row, double gridWidth);
    static constexpr double spacing = 3;
};

} // namespace app
