#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <optional>

namespace app {

// The lock server's record of one padlock. Every field is an optional string; a value of
// another type makes the whole record undecodable.
struct Lockdata {
    std::optional<QString> lockId;
    std::optional<QString> mac;              // compared with the advertised MAC, case and all
    std::optional<QString> hardwareVersion;
    std::optional<QString> softwareVersion;
    std::optional<QString> state;            // "1" open, "0" closed
    std::optional<QString> electricity;      // battery percent, decimal text
    std::optional<QString> status;           // "1" bound to a piece of equipment
    std::optional<QString> equipmentNo;
    std::optional<QString> isDiscard;        // "1" scrapped
    std::optional<QString> createDate;
    std::optional<QString> keyNumber;        // key of the equipment it is bound to
    OA_FIELDS(Lockdata, OA_FIELD(lockId), OA_FIELD(mac), OA_FIELD(hardwareVersion),
              OA_FIELD(softwareVersion), OA_FIELD(state), OA_FIELD(electricity), OA_FIELD(status),
              OA_FIELD(equipmentNo), OA_FIELD(isDiscard), OA_FIELD(createDate), OA_FIELD(keyNumber))
};

// The lookup reply. A "data" that is absent, null or not a Lockdata leaves `data` empty and the
// reply still decodes; a malformed "code" or "msg" fails it.
struct LockResutdata {
    std::optional<qint64> code;
    std::optional<QString> msg;
    std::optional<Lockdata> data;
    OA_FIELDS(LockResutdata, OA_FIELD(code), OA_FIELD(msg), OA_LENIENT(data))
};

// The reply of both reports; nobody reads it beyond decoding.
struct LocknoneReturnDataModel {
    std::optional<qint64> code;
    std::optional<QString> msg;
    OA_FIELDS(LocknoneReturnDataModel, OA_FIELD(code), OA_FIELD(msg))
};

// The record of the padlock code looked up last, app-wide: the padlock scan writes it, the
// equipment form clears it, the lock runs and the step checks read it.
std::optional<Lockdata>& currentLockdata();

} // namespace app
