#pragma once

#include "app/chucaiyanqidan/ChuchaiyanqiData.h"
#include "app/formlist/FormKindListViewController.h"

namespace app {

// The texts of a trip-extension row: the reason with the state at the right, the trip place,
// the extension days with the form number at the right, the extension period (and the next
// signer when asked). A record without `applyno` shows every label empty.
FormListCellText chuchaiyanqiCellText(const ChuchaiyanqiData& record, bool withNextSigner);

// The trip-extension row of the four lists; the classes differ only in the next-signer line
// (in sign-off) and the void button (returned).
class ChuchaiyanqiCellBase : public FormRecordCell<ChuchaiyanqiData> {
    Q_OBJECT
protected:
    ChuchaiyanqiCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent);
};

// "签核中".
class ChuchaiyanqiCell : public ChuchaiyanqiCellBase {
    Q_OBJECT
public:
    explicit ChuchaiyanqiCell(QWidget* parent = nullptr);
};

// "已归档" and "我的出差延期".
class ChuchaiyanqiCellOther : public ChuchaiyanqiCellBase {
    Q_OBJECT
public:
    explicit ChuchaiyanqiCellOther(QWidget* parent = nullptr);
};

// "已退回", with "作废".
class ChuchaiyanqiCellBH : public ChuchaiyanqiCellBase {
    Q_OBJECT
public:
    explicit ChuchaiyanqiCellBH(QWidget* parent = nullptr);
};

} // namespace app
