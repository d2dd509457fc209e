#pragma once

#include "platform/net/ReleaseOffMainThread.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// The rows of one record list and what the last load said. The list screen installs its update
// step (updataBlock) before each load; every load runs it, successful or not. The load's
// callbacks share the model, so a reply that arrives after the screen has gone still lands
// here, and the update step (bound to the screen) then does nothing.
template <class Record>
class RecordListModel {
public:
    // Absent until the first successful load, then the rows of the latest successful load.
    std::optional<std::vector<Record>> rows;
    std::function<void()> updataBlock;
    // 9 once a load failed with code 9; the screen sets it back to 0 when it has shown the
    // remote-login alert, so that one failure brings one alert.
    int otherlogincode = 0;
    // The failure of the latest load, for lists that show it (none after a success).
    std::optional<qint64> lastFailureCode;
    QString lastFailureMessage;

    int count() const { return rows ? int(rows->size()) : 0; }
    const Record* at(int row) const
    {
        return rows && row >= 0 && row < int(rows->size()) ? &(*rows)[size_t(row)] : nullptr;
    }

    void rowsLoaded(std::vector<Record> loaded)
    {
        // A long list's old rows are taken apart off the main thread, which would stall on them.
        if (rows && rows->size() >= kLongList)
            net::releaseOffMainThread(std::make_shared<std::vector<Record>>(std::move(*rows)));
        rows = std::move(loaded);
        lastFailureCode.reset();
        lastFailureMessage.clear();
        runUpdate();
    }
    void loadFailed(qint64 code, const QString& message)
    {
        if (code == 9)
            otherlogincode = 9;
        lastFailureCode = code;
        lastFailureMessage = message;
        runUpdate();
    }

private:
    static constexpr size_t kLongList = 500;

    // A copy runs: the step may start the next load, which installs a new one.
    void runUpdate()
    {
        if (std::function<void()> update = updataBlock)
            update();
    }
};

} // namespace app
