#pragma once

#include "app/formlist/FormKindListViewController.h"
#include "app/ticket/DingpiaoData.h"

namespace app {

// The texts of a ticket row: the reason, the itinerary, the ticket type and the travel dates
// (and the next signer when asked) on the left, the state at the top right and the form number
// at the right of the third line. Values show as they come ("&#" included). A record without a
// form number shows every label empty.
FormListCellText dingpiaoCellText(const DingpiaoData& record, bool withNextSigner);

// The ticket row of the four lists; the classes differ only in the next-signer line (in
// sign-off) and the void button (returned).
class DingpiaoCellBase : public FormRecordCell<DingpiaoData> {
    Q_OBJECT
protected:
    DingpiaoCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent);
};

// "签核中".
class DingpiaoCell : public DingpiaoCellBase {
    Q_OBJECT
public:
    explicit DingpiaoCell(QWidget* parent = nullptr);
};

// "已归档" and "我的订票".
class DingpiaoCellOther : public DingpiaoCellBase {
    Q_OBJECT
public:
    explicit DingpiaoCellOther(QWidget* parent = nullptr);
};

// "已退回", with "作废".
class DingpiaoCellBH : public DingpiaoCellBase {
    Q_OBJECT
public:
    explicit DingpiaoCellBH(QWidget* parent = nullptr);
};

} // namespace app
