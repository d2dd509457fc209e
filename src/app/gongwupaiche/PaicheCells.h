#pragma once

#include "app/formlist/FormKindListViewController.h"
#include "app/gongwupaiche/PaicheData.h"

namespace app {

// The texts of a vehicle row: the passengers, the reason, the trip's times (and the next signer
// when asked) on the left, the state and the form number on the right. Absent fields read as
// empty text, so every row shows its own record.
FormListCellText paicheCellText(const PaicheData& record, bool withNextSigner);
// "乘车日期: " and the start and end as far as their hours are known.
QString paicheTimeLine(const PaicheData& record);

// The vehicle row of the four lists (its record is the cell's model).
class PaicheCellBase : public FormRecordCell<PaicheData> {
    Q_OBJECT
protected:
    PaicheCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent);
};

// In sign-off: with the next signer.
class DaishenpiCell : public PaicheCellBase {
    Q_OBJECT
public:
    explicit DaishenpiCell(QWidget* parent = nullptr);
};

// Archived.
class YihezhunViewCell : public PaicheCellBase {
    Q_OBJECT
public:
    explicit YihezhunViewCell(QWidget* parent = nullptr);
};

// Returned: with the void button.
class BohuiViewCell : public PaicheCellBase {
    Q_OBJECT
public:
    explicit BohuiViewCell(QWidget* parent = nullptr);
};

// The user's own forms.
class MypaicheViewCell : public PaicheCellBase {
    Q_OBJECT
public:
    explicit MypaicheViewCell(QWidget* parent = nullptr);
};

} // namespace app
