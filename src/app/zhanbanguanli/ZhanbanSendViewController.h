#pragma once

#include "app/formlist/RecordList.h"
#include "app/widgets/paging/PagingViewDelegate.h"
#include "app/zhanbanguanli/ZhanbanData.h"

#include <QPointer>

namespace ui {
class Button;
}

namespace app {

// "栈板管理": the pallet records the server lists for the user, one table, reloaded by pulling
// it down. "填单" opens an empty pallet form; a row opens its record read-only.
//
// A list that once showed rows is not reloaded when the user comes back to it (only a pull
// does that); an empty or failed one is reloaded on every appearance. A failed load empties
// the rows and says why.
class ZhanbanSendViewController : public RecordList<ZhanbanData>, public PagingTableViewProtocal {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("ZhanbanCell");

    explicit ZhanbanSendViewController(QObject* parent = nullptr);
    ~ZhanbanSendViewController() override;

    ui::Button* rightBarButton();
    void rightBarButtonClick();

protected:
    void viewDidLoad() override;
    void rowSelected(int row) override;

private:
    QPointer<ui::Button> m_rightBarButton;
};

} // namespace app
