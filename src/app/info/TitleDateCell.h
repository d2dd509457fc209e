#pragma once

#include "platform/ui/TableViewCell.h"

#include <QString>

#include <optional>

namespace ui {
class Label;
}

namespace app {

// The row "Cell" of the notice, questionnaire and older regulation lists: a title and a date
// as received, found by their tags as the lists know them.
class TitleDateCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("Cell");
    static constexpr int titleTag = 1000;
    static constexpr int dateTag = 1002;
    static constexpr double rowHeight = 60;

    explicit TitleDateCell(QWidget* parent = nullptr);

    // The label with this tag, or null.
    ui::Label* labelWithTag(int tag) const;
    // Sets both labels; an absent text clears its label.
    void show(const std::optional<QString>& title, const std::optional<QString>& date);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::Label* m_title;
    ui::Label* m_date;
};

} // namespace app
