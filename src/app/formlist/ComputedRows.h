#pragma once

#include "app/core/AppResponse.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/RequestStamp.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace app {

class LabelRow;

// Rows whose values the server computes from what the form shows (a trip's day counts). A
// count belongs to the inputs it was asked for: when an input changes the rows are emptied at
// once, so the form's own "please calculate" check asks for a new one, and a reply still on its
// way for the old inputs (or for an earlier request) is dropped. While a request runs the
// loading indicator shows; a failure is a toast of its message (any code) and leaves the rows
// as they are.
//
//     ComputedRows m_days{this, {m_daysRow}};
//     m_days.inputsChanged();                              // a date was picked again
//     m_days.request<JisuandaysData>(
//         [=](auto success, Failure failure) { calculateChuchaiDays(values, success, failure); },
//         [this](const JisuandaysData& reply) { return QStringList{orEmpty(reply.days)}; });
class ComputedRows {
public:
    ComputedRows(ui::ViewController* screen, std::vector<std::shared_ptr<LabelRow>> rows);

    // Empties the rows and drops any reply still on its way.
    void inputsChanged();
    // The rows' shown values, in order.
    QStringList values() const;
    bool isRequesting() const { return m_pending > 0; }

    // Posts through `send`; a current reply's `valuesOf` (one text a row, in order) fills the rows.
    template <class Reply>
    void request(std::function<void(std::function<void(const Reply&)>, Failure)> send,
                 std::function<QStringList(const Reply&)> valuesOf)
    {
        if (!m_screen)
            return;
        const auto stamp = begin();
        send(platform::bound(m_screen.data(),
                             [this, stamp, valuesOf = std::move(valuesOf)](const Reply& reply) {
                                 if (end(stamp))
                                     show(valuesOf(reply));
                             }),
             platform::bound(m_screen.data(), [this, stamp](qint64, const QString& message) {
                 if (end(stamp))
                     failed(message);
             }));
    }

private:
    platform::RequestStamp::Value begin();
    // Hides the indicator after the last reply; whether this reply is for the current inputs.
    bool end(platform::RequestStamp::Value stamp);
    void show(const QStringList& values);
    void failed(const QString& message);

    QPointer<ui::ViewController> m_screen;
    std::vector<std::shared_ptr<LabelRow>> m_rows;
    platform::RequestStamp m_stamp;
    int m_pending = 0;
};

} // namespace app
