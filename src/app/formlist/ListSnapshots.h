#pragma once

#include "app/core/SilentServer.h"
#include "app/formlist/FormKindListViewController.h"
#include "app/formlist/FormPagerViewController.h"
#include "app/formlist/RecordList.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/NavigationController.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace app {

// For snapshots: the list shows these sample rows once the screen is up, whatever its failure
// policy, since its own loads go to a server that never answers.
template <class Record, class Base>
void showSampleRows(RecordList<Record, Base>* list, std::vector<Record> rows)
{
    pointAtSilentServer(list);
    platform::MainQueue::main().runAsync([list, rows = std::move(rows)] { list->showRows(rows); }, list);
}

// For snapshots: a kind's pager in a navigation stack on tab `tab`, each of its four lists
// showing the sample rows made for its state ("签核中", "已核准", "已退回", "签核中").
template <class Record>
ui::ViewController* samplePager(FormPagerViewController* pager, int tab,
                                const std::function<std::vector<Record>(const QString& state)>& rows)
{
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    for (size_t i = 0; i < pager->viewControllers().size() && i < size_t(states.size()); ++i)
        if (auto* list = dynamic_cast<FormKindListViewController<Record>*>(pager->viewControllers()[i]))
            showSampleRows(list, rows(states[qsizetype(i)]));
    auto* navigation = new ui::NavigationController(pager);
    pager->view();
    pager->selectTab(tab);
    return navigation;
}

} // namespace app
