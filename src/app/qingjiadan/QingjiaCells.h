#pragma once

#include "app/formlist/FormKindListViewController.h"
#include "app/formlist/FormText.h"
#include "app/qingjiadan/QingjiaData.h"

#include <optional>

namespace app {

// The texts of a leave row: the agent, the reason and the first line's period on the left
// (and the next signer when asked), the state and the form number on the right. A record
// without an agent shows every label empty.
FormListCellText qingjiaCellText(const QingjiaData& record, bool withNextSigner);

// The leave row of the four lists (its record is the cell's model); the four classes differ
// only in the next-signer line (in sign-off) and the void button (returned).
class QingjiaCell : public FormRecordCell<QingjiaData> {
    Q_OBJECT
protected:
    QingjiaCell(bool nextSigner, bool voidButton, const QString& reuseIdentifier, QWidget* parent);
};

class DaishenpiQJCell : public QingjiaCell {
    Q_OBJECT
public:
    explicit DaishenpiQJCell(QWidget* parent = nullptr);
};

class YihezhunQJCell : public QingjiaCell {
    Q_OBJECT
public:
    explicit YihezhunQJCell(QWidget* parent = nullptr);
};

class BohuiQJCell : public QingjiaCell {
    Q_OBJECT
public:
    explicit BohuiQJCell(QWidget* parent = nullptr);
};

class MyQJCell : public QingjiaCell {
    Q_OBJECT
public:
    explicit MyQJCell(QWidget* parent = nullptr);
};

} // namespace app
