#pragma once

#include "app/chuchaidan/ChuchaiData.h"
#include "app/formlist/FormKindListViewController.h"

namespace app {

// The texts of a trip row: the reason with the state, the place, the days with the form
// number, the start and end (and the next signer when asked). A record without an agent
// shows every label empty.
// The trip list cell's layout, shared with the trip extensions' lists: the number, reason, place
// and time lines (and the next signer), the days beside the number.
FormListCell::Layout chuchaiLayout(bool nextSigner, bool voidButton);
FormListCellText chuchaiCellText(const ChuchaiData& record, bool withNextSigner);

// The trip row of the four lists (its record is the cell's model).
class ChuchaiCellBase : public FormRecordCell<ChuchaiData> {
    Q_OBJECT
protected:
    ChuchaiCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent);
};

// In sign-off: with the next signer.
class ChuchaiCell : public ChuchaiCellBase {
    Q_OBJECT
public:
    explicit ChuchaiCell(QWidget* parent = nullptr);
};

// Archived and own forms.
class ChuchaiCellOther : public ChuchaiCellBase {
    Q_OBJECT
public:
    explicit ChuchaiCellOther(QWidget* parent = nullptr);
};

// Returned: with the void button, never the next signer.
class ChuchaiCellBH : public ChuchaiCellBase {
    Q_OBJECT
public:
    explicit ChuchaiCellBH(QWidget* parent = nullptr);
};

} // namespace app
