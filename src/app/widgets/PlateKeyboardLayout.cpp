#include "app/widgets/PlateKeyboardLayout.h"

#include <algorithm>

namespace app {

const std::vector<QStringList>& PlateKeyboardLayout::provinceRows()
{
    // "冀" is Hebei's abbreviation; a look-alike character here would store Hebei plates wrongly.
    static const std::vector<QStringList> rows{
        {"赣", "川", "鄂", "苏", "沪", "蒙", "辽", "吉", "黑", "晋"},
        {"鲁", "浙", "皖", "闽", "京", "豫", "湘", "粤", "桂", "冀"},
        {"渝", "津", "贵", "云", "藏", "陕", "甘", "青"},
        {"隐藏", "琼", "新", "宁", "港", "澳", "台", "删除"},
    };
    return rows;
}

const std::vector<QStringList>& PlateKeyboardLayout::numberLetterRows()
{
    static const std::vector<QStringList> rows{
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
        {"Q", "W", "E", "R", "T", "Y", "U", "P"},
        {"A", "S", "D", "F", "G", "H", "J", "K", "L"},
        {"隐藏", "Z", "X", "C", "V", "B", "N", "M", "删除"},
    };
    return rows;
}

const std::vector<QStringList>& PlateKeyboardLayout::rows(Page page)
{
    return page == Page::Province ? provinceRows() : numberLetterRows();
}

QSizeF PlateKeyboardLayout::keySize(Page page, int row, int item, double gridWidth, double gridHeight)
{
    const double k = gridWidth / 10 - 6;
    const double height = gridHeight / 5 - 6;
    const int last = int(rows(page).size()) - 1;
    const bool wide = row == last && (item == 0 || item == rows(page)[std::size_t(last)].size() - 1);
    return QSizeF(wide ? 2 * k : k, height);
}

QMarginsF PlateKeyboardLayout::rowInset(Page page, int row, double gridWidth)
{
    const double k = gridWidth / 10 - 6;
    // The difference is taken in double precision, kept in single precision, then halved.
    auto centred = [](double free) { return double(float(free)) / 2; };
    double side = 15;
    if (page == Page::Province) {
        if (row == 2)
            side = centred(gridWidth - 8 * k - 28);
        else if (row == 3)
            side = centred(gridWidth - 10 * k - 28);
    } else {
        if (row == 1)
            side = centred(gridWidth - 8 * k - 32);
        else if (row == 2)
            side = centred(gridWidth - 9 * k - 32);
        else if (row == 3)
            side = centred(gridWidth - 11 * k - 32);
    }
    // The letter page's last row is wider than the grid by the table's rule (a negative side on
    // a phone-sized grid would cut the hide key off the screen): such a row is centred with the
    // minimum spacing instead.
    const QStringList& keys = rows(page)[std::size_t(row)];
    double keysWidth = 0;
    for (int i = 0; i < keys.size(); ++i)
        keysWidth += keySize(page, row, i, gridWidth, 0).width();
    const double fitting = (gridWidth - keysWidth - spacing * double(keys.size() - 1)) / 2;
    side = std::max(side, std::min(fitting, 15.0));
    return QMarginsF(side, spacing, side, spacing);
}

} // namespace app
