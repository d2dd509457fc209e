#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

namespace app {

// A picker's row of one line of grey text at the top left, a disclosure indicator and a grey
// line along the bottom. A picker's cell derives from it and sets the line from its record:
//
//     class PickCell : public SummaryLineCell {
//         void setModel(const Record& r) { setLine(r.summary.value_or(QString())); }
//     };
class SummaryLineCell : public ui::TableViewCell {
    Q_OBJECT
public:
    SummaryLineCell(const QString& initialText, const QString& reuseIdentifier, QWidget* parent = nullptr);

    ui::Label* line() const { return m_line; }
    void setLine(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::Label* m_line = nullptr;
    QWidget* m_bottomLine = nullptr;
};

} // namespace app
