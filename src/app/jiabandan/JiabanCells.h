#pragma once

#include "app/formlist/FormKindListViewController.h"
#include "app/formlist/FormText.h"
#include "app/jiabandan/JiabanData.h"

namespace app {

// The texts of an overtime row: the reason, the 连班 flag, the first date and span (and the
// next signer when asked) on the left, the state and the form number on the right. A record
// without an applicant shows every label empty.
FormListCellText jiabanCellText(const JiabanData& record, bool withNextSigner);

// The overtime row of the four lists (its record is the cell's model).
class JiabanCellBase : public FormRecordCell<JiabanData> {
    Q_OBJECT
protected:
    JiabanCellBase(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent);
};

// In sign-off: with the next signer.
class JiabanCell : public JiabanCellBase {
    Q_OBJECT
public:
    explicit JiabanCell(QWidget* parent = nullptr);
};

// Archived and own forms.
class JiabanCellOther : public JiabanCellBase {
    Q_OBJECT
public:
    explicit JiabanCellOther(QWidget* parent = nullptr);
};

// Returned: with the void button.
class JiabanCellBH : public JiabanCellBase {
    Q_OBJECT
public:
    explicit JiabanCellBH(QWidget* parent = nullptr);
};

} // namespace app
