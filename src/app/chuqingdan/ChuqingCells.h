#pragma once

#include "app/chuqingdan/ChuqingData.h"
#include "app/formlist/FormKindListViewController.h"

namespace app {

// The texts of an attendance row: the reason, the shift and hours, the first date with its
// times (and the next signer when asked) on the left, the state and the form number on the
// right. A record without an applicant shows every label empty.
FormListCellText chuqingCellText(const ChuqingData& record, bool withNextSigner);

// The attendance row of the four lists; the classes differ only in the next-signer line (in
// sign-off) and the void button (returned).
class ChuqingCellBase : public FormRecordCell<ChuqingData> {
    Q_OBJECT
protected:
    ChuqingCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent);
};

// "签核中".
class ChuqingCell : public ChuqingCellBase {
    Q_OBJECT
public:
    explicit ChuqingCell(QWidget* parent = nullptr);
};

// "已归档" and "我的出勤".
class ChuqingCellOther : public ChuqingCellBase {
    Q_OBJECT
public:
    explicit ChuqingCellOther(QWidget* parent = nullptr);
};

// "已退回", with "作废".
class ChuqingCellBH : public ChuqingCellBase {
    Q_OBJECT
public:
    explicit ChuqingCellBH(QWidget* parent = nullptr);
};

} // namespace app
