/*
 * Builds the row styles most form screens share. Each maker creates a row and stores a cell-setup
 * closure that dresses the cell when it is made. subtitleHolder wraps a label row's subtitle in a
 * read/write pair for pickers.
 */
#include "app/formmakers/FormRowStyles.h"

#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/widgets/ShowDatePicker.h"
#include "platform/ui/Font.h"

namespace app {

std::shared_ptr<LabelTitleRow> makeHeadingRow(double pointSize, const QColor& color)
{
    auto row = std::make_shared<LabelTitleRow>();
    // pointSize and color are captured by value, so the closure stays valid long after this call
    // returns, whenever the cell is built.
    row->cellSetup([pointSize, color](LabelTitleCell& cell) {
        cell.titleLabel()->setFont(ui::systemFont(pointSize, ui::FontWeight::Bold));
        cell.titleLabel()->setAlignment(Qt::AlignCenter);
        cell.titleLabel()->setTextColor(color);
        cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    });
    return row;
}

std::shared_ptr<LabelRow> makeFormLabelRow(const QString& title, std::function<bool()> pickable)
{
    auto row = std::make_shared<LabelRow>();
    row->title = title;
    row->subTitle = QString();
    // pickable is asked each time a cell is set up, so its answer at that moment decides the
    // style. An empty function counts as not pickable: no arrow and no selection highlight.
    row->cellSetup([pickable = std::move(pickable)](LabelCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        if (pickable && pickable())
            cell.setAccessory(ui::TableViewCell::Accessory::DisclosureIndicator);
        else
            cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    });
    return row;
}

TextHolder subtitleHolder(const std::shared_ptr<LabelRow>& row)
{
    // A weak pointer keeps the holder from extending the row's life. A picker holding the holder
    // past the row's end just sees empty text.
    std::weak_ptr<LabelRow> weak = row;
    return TextHolder{[weak] {
                          const auto r = weak.lock();
                          // A row whose subtitle is unset reads as empty text, the same as a row
                          // that is gone.
                          return r ? r->subTitle.value_or(QString()) : QString();
                      },
                      [weak](const QString& text) {
                          if (const auto r = weak.lock()) {
                              r->subTitle = text;
                              // update re-renders the cell, so the new subtitle shows without
                              // reloading the table.
                              r->update();
                          }
                      }};
}

} // namespace app
