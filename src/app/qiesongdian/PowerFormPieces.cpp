#include "app/qiesongdian/PowerFormPieces.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QStringList>

namespace app {

std::variant<NoPhoneNumber, QUrl> telephoneAddress(const QString& remark)
{
    const QStringList parts = remark.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return NoPhoneNumber{};
    const QUrl url(QStringLiteral("tel://") + parts[2], QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

std::shared_ptr<LabelTitleRow> powerTitleRow(double pointSize, bool bottomLine)
{
    auto row = std::make_shared<LabelTitleRow>();
    row->cellSetup([pointSize, bottomLine](LabelTitleCell& cell) {
        cell.titleLabel()->setFont(ui::systemFont(pointSize, ui::FontWeight::Bold));
        cell.titleLabel()->setAlignment(Qt::AlignCenter);
        cell.titleLabel()->setTextColor(colors::systemBlue);
        cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.setSeparatorShown(bottomLine);
    });
    return row;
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

std::shared_ptr<ButtonFooter> powerFooter(const QString& title)
{
    auto footer = std::make_shared<ButtonFooter>();
    footer->view()->setBackColor(colors::background);
    footer->view()->button()->setBackgroundColor(colors::link);
    footer->view()->button()->setTitle(title);
    return footer;
}

} // namespace app
