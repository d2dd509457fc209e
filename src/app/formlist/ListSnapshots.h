#pragma once

#include "app/core/SilentServer.h"
#include "app/formlist/RecordList.h"
#include "platform/foundation/MainQueue.h"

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

} // namespace app
