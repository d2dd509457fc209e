#pragma once

#include "app/chucaiyanqidan/ChuchaiyanqiData.h"
#include "app/formlist/PickerList.h"
#include "app/formlist/SummaryLineCell.h"

namespace app {

// Told the four values of the earlier trip order picked: its number, trip days, place and
// dates ("start-end").
class costcengterDelegate2 {
public:
    virtual ~costcengterDelegate2() = default;
    virtual void selectPreviousTripOrder(const QString& number, const QString& days, const QString& place,
                                         const QString& dates) = 0;
};

// One earlier trip order: the server's one-line summary of it (`ccyqzdhlb`). An order without
// a number shows nothing.
class CostcenterccyqCell : public SummaryLineCell {
    Q_OBJECT
public:
    explicit CostcenterccyqCell(QWidget* parent = nullptr);
    ui::Label* ccyqformno() const { return line(); }
    const std::optional<costcenterccyqData>& model() const { return m_model; }
    // Shows the order; an absent one changes nothing.
    void setModel(const std::optional<costcenterccyqData>& record);

private:
    std::optional<costcenterccyqData> m_model;
};

// The applicant's earlier trip orders, loaded each time the picker appears and on a pull; a
// failed load empties the list and says why. A tap hands the order's values back and pops.
class CostcenterccyqViewController : public PickerList<costcenterccyqData, CostcenterccyqCell> {
    Q_OBJECT
public:
    explicit CostcenterccyqViewController(QObject* parent = nullptr);

    QString pageflag = QStringLiteral("1");
    void setDelegate(costcengterDelegate2* delegate) { m_delegate = delegate; }

protected:
    void picked(const costcenterccyqData* order) override;

private:
    costcengterDelegate2* m_delegate = nullptr;
};

} // namespace app
