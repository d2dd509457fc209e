#include "app/formlist/FormRows.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextUtils.h"

#include <cmath>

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

double detailTextHeight(const QString& text)
{
    QFont font;
    font.setPointSizeF(16);
    QFont captionFont;
    captionFont.setPointSizeF(17);
    const auto measure = [](const QString& t, const QFont& f) { return ui::text::boundingRect(t, f, ui::text::unlimited, 70); };
    const double line = std::ceil(measure(QStringLiteral("计算高度"), font).height());
    const double caption = measure(QStringLiteral("计算宽度"), captionFont).width();
    const double room = std::max(1.0, screenWidth() - 50 - caption);
    return std::max(40.0, line * std::ceil(measure(text, font).width() / room) + 20);
}

} // namespace app::formrows
