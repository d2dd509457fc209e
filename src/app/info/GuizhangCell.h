#pragma once

#include "app/info/NoticeRecords.h"
#include "platform/ui/TableViewCell.h"

#include <optional>

namespace ui {
class Label;
}

namespace app {

// A regulation row: its subject on the left, its date as received on the right, a grey
// hairline along the bottom. A record without a subject shows an empty row, date or not.
class GuizhangCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit GuizhangCell(QWidget* parent = nullptr);

    ui::Label* title() const { return m_title; }
    ui::Label* composedateforapp() const { return m_composedateforapp; }
    const std::optional<GzZhidu>& model() const { return m_model; }
    // Fills the labels; setting none changes nothing.
    void setModel(const std::optional<GzZhidu>& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::Label* m_title;
    ui::Label* m_composedateforapp;
    QWidget* m_view1;
    std::optional<GzZhidu> m_model;
};

} // namespace app
