#pragma once

#include "app/core/Request.h"
#include "app/qiesongdian/Lockdata.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace net {
class HttpSession;
}

namespace app {

using LockHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

// The two headers of every lock server request: "uuid", the access value of the setting
// "lock.uuid" (never logged), and "Content-Type: application/json".
LockHeaders lockHeaders();

// One request to the lock server: the parameters as a JSON body, the headers as given, nothing
// added (no device or session parameters), nothing retried; the reply goes through
// handleLockResponse, so exactly one callback runs, on the main queue. A URL that is not http
// or https fails with -2 "网络错误!" and sends nothing.
void lockRequest(const QString& url, HTTPMethod method, Json parameters, const LockHeaders& headers,
                 Success success, Failure failure);

// The session lock requests travel on: its own, so that a large reply or a slow lock server is
// bounded without touching the application server's limits (64 KiB, 60 s).
net::HttpSession& lockServerSession();

// The three operations. `base` is the form's lock server address, used as it is: the path is
// appended directly.
void fetchLockInfo(const QString& base, const QString& lockId,
                   std::function<void(const LockResutdata&)> success, Failure failure);

struct LockRecordReport {
    QString type;           // "1" cut, "2" restore
    QString state;          // "1" after an open run, "0" after a close run
    QString lockId;
    QString electricity;
    QString createUser;
    QString equipmentName;
    QString equipmentNo;
    QString workOrder;
};
void reportLockRecord(const QString& base, const LockRecordReport& report,
                      std::function<void(const LocknoneReturnDataModel&)> success, Failure failure);

struct LockWorkReport {
    QString type;
    QString state;          // "1", "0", or "100" when no status reply has come
    QString lockId;
    QString systemName;
    QString equipmentName;
    QString equipmentNo;
    QString workOrder;
    QString phoneModel;
    QString address;        // always sent, empty
    QString remarks;
    QString operatorName;   // "operator"
    QString keyNumber;
};
void reportLockWork(const QString& base, const LockWorkReport& report,
                    std::function<void(const LocknoneReturnDataModel&)> success, Failure failure);

} // namespace app
