/*
 * Builds the rows shared by the workflow form screens from the form-maker row factories and
 * applies the app's colours. heading and value delegate to makeHeadingRow and makeFormLabelRow,
 * and actionFooter styles a ButtonFooter and wires its single callback.
 */
#include "app/formlist/FormRows.h"

#include "app/core/Colors.h"
#include "app/formmakers/FormRowStyles.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/ui/Button.h"

namespace app::formrows {

std::shared_ptr<LabelTitleRow> heading(double pointSize, const QString& title)
{
    auto row = makeHeadingRow(pointSize, colors::formHeading);
    // An empty title keeps whatever title makeHeadingRow gave the row.
    if (!title.isEmpty())
        row->title = title;
    return row;
}

std::shared_ptr<LabelRow> value(const QString& title, std::function<bool()> picks)
{
    return makeFormLabelRow(title, std::move(picks));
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
