/*
 * Builds the small pieces the equipment and review screens share: the dial address read from a
 * remark, the separators of the two headings, and a plain labelled row.
 */
#include "app/qiesongdian/PowerFormPieces.h"

#include <QStringList>

namespace app {

std::variant<NoPhoneNumber, QUrl> telephoneAddress(const QString& remark)
{
    // A name or unit that itself holds a "-" gives four or more parts, so that remark has no
    // number.
    const QStringList parts = remark.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return NoPhoneNumber{};
    const QUrl url(QStringLiteral("tel://") + parts[2], QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

void lineHeadings(LabelTitleRow& company, LabelTitleRow& formName)
{
    company.cellUpdate([](LabelTitleCell& cell) { cell.setSeparatorShown(false); });
    formName.cellUpdate([](LabelTitleCell& cell) { cell.setSeparatorInset(QMarginsF(0, 0, 0, 0)); });
}

std::shared_ptr<LabelRow> powerLabelRow(const QString& title, const QString& value, bool bottomLine)
{
    auto row = std::make_shared<LabelRow>();
    if (!title.isEmpty())
        row->title = title;
    row->subTitle = value;
    row->cellSetup([bottomLine](LabelCell& cell) {
        cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.setSeparatorShown(bottomLine);
    });
    return row;
}

} // namespace app
