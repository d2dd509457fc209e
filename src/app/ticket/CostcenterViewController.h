#pragma once

#include "app/formlist/PickerList.h"
#include "app/ticket/DingpiaoData.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

namespace ui {
class Label;
}

namespace app {

// Told the cost centre picked (empty text for an entry without one) and the picker's pageflag.
class costcengterDelegate {
public:
    virtual ~costcengterDelegate() = default;
    virtual void selectCostcenter(const QString& costcenter, const QString& pageflag) = 0;
};

// One cost centre: its text, and a grey line along the bottom.
class CostcenterCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit CostcenterCell(QWidget* parent = nullptr);
    ui::Label* type() const { return m_type; }
    const std::optional<costcenterData>& model() const { return m_model; }
    // Shows the record's text; an absent record changes nothing.
    void setModel(const std::optional<costcenterData>& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ui::Label* m_type = nullptr;
    QWidget* m_line = nullptr;
    std::optional<costcenterData> m_model;
};

// The cost centres the applicant may charge, loaded each time the screen appears (and on a
// pull); a failed load empties the list and says why. A tap hands the entry back with the
// pageflag and pops the picker.
class CostcenterViewController : public PickerList<costcenterData, CostcenterCell> {
    Q_OBJECT
public:
    explicit CostcenterViewController(QObject* parent = nullptr);

    QString pageflag = QStringLiteral("1");
    void setDelegate(costcengterDelegate* delegate) { m_delegate = delegate; }

protected:
    void picked(const costcenterData* record) override;

private:
    costcengterDelegate* m_delegate = nullptr;
};

} // namespace app
