#pragma once

#include "app/zhanbanguanli/ZhanbanData.h"

#include "platform/ui/TableViewCell.h"

#include <optional>

namespace ui {
class Label;
}

namespace app {

// One pallet record of the list, four lines: form number and used count, entry date and good
// count, plate and broken count, customer. A record without a form number shows the captions
// only.
class ZhanbanCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr double rowHeight = 120;

    explicit ZhanbanCell(QWidget* parent = nullptr);

    const std::optional<ZhanbanData>& model() const { return m_model; }
    // Fills the labels; setting none changes nothing.
    void setModel(const std::optional<ZhanbanData>& record);

    ui::Label* formnoLabel;
    ui::Label* formnoValueLabel;
    ui::Label* usageTitleLabel;
    ui::Label* statesLabel;
    ui::Label* entryDateLabel;
    ui::Label* entryDateValueLabel;
    ui::Label* customerNameLabel;
    ui::Label* customerNameValueLabel;
    ui::Label* plateNumberLabel;
    ui::Label* plateNumberValueLabel;
    ui::Label* usageLabel;
    ui::Label* usageValueLabel;
    ui::Label* damagedLabel;
    ui::Label* damagedValueLabel;
    ui::Label* placeholder1Label;
    ui::Label* placeholder2Label;
    QWidget* bottomLine;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupViews();
    void setCaptions();
    void layoutLabels();

    std::optional<ZhanbanData> m_model;
};

} // namespace app
