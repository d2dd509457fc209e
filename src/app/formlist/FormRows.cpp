#include "app/formlist/FormRows.h"

#include "app/core/Colors.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/ui/Button.h"

namespace app::formrows {

std::shared_ptr<LabelTitleRow> heading(double pointSize, const QString& title)
{
    auto row = std::make_shared<LabelTitleRow>();
    if (!title.isEmpty())
        row->title = title;
    row->cellSetup([pointSize](LabelTitleCell& cell) {
        QFont font = cell.titleLabel()->font();
        font.setBold(true);
        font.setPointSizeF(pointSize);
        cell.titleLabel()->setFont(font);
        cell.titleLabel()->setAlignment(Qt::AlignCenter);
        cell.titleLabel()->setTextColor(QColor(0, 0, 255));
        cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    });
    return row;
}

std::shared_ptr<LabelRow> value(const QString& title, std::function<bool()> picks)
{
    auto row = std::make_shared<LabelRow>();
    row->title = title;
    row->subTitle = QString();
    row->cellSetup([picks = std::move(picks)](LabelCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        if (picks && picks())
            cell.setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
        else
            cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    });
    return row;
}

std::shared_ptr<ButtonFooter> actionFooter(const QString& title, std::function<void()> action)
{
    auto footer = std::make_shared<ButtonFooter>();
    footer->view()->setBackColor(colors::background);
    footer->view()->button()->setBackgroundColor(colors::link);
    footer->view()->button()->setTitle(title);
    footer->onButtonClick(std::move(action));
    return footer;
}

} // namespace app::formrows
