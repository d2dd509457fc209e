#pragma once

#include "app/qiesongdian/QiesongdianData.h"

#include "platform/ui/TableViewCell.h"

#include <optional>

namespace ui {
class Label;
}

namespace app {

// One power form of the cut or restore list: system and form number, distribution room,
// equipment numbers with their panels, processing note. A form without a number shows nothing.
class QiesongdianCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr double rowHeight = 120;

    explicit QiesongdianCell(QWidget* parent = nullptr);

    const std::optional<QiesongdianData>& model() const { return m_model; }
    // Fills the labels; setting none changes nothing.
    void setModel(const std::optional<QiesongdianData>& record);

    ui::Label* h11;   // "系统名称:" system
    ui::Label* h12;   // form number, right
    ui::Label* h21;   // "配电室:" first room
    ui::Label* h22;   // never shown
    ui::Label* h31;   // "设备盘号:" pairs
    ui::Label* h32;   // never shown
    ui::Label* h41;   // "处理说明:" note
    QWidget* view1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();

    std::optional<QiesongdianData> m_model;
};

} // namespace app
