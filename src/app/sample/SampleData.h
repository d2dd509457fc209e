#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

#include <optional>

namespace app {

// One sample record as the server sends it. The two counts must be JSON numbers: a count sent
// as text makes the whole list fail to decode.
struct SampleData {
    std::optional<QString> accompanyflow;
    std::optional<QString> applyman;
    std::optional<QString> applyunit;
    std::optional<qint64> bccount;
    std::optional<qint64> confirmcount;
    std::optional<QString> frmnob;
    std::optional<QString> itemname;
    std::optional<QString> nextsigner;
    std::optional<QString> plasticbinderid;
    std::optional<QString> samplingdate;
    std::optional<QString> samplinglocation;
    std::optional<QString> samplingoperator;
    std::optional<QString> samplingtime;
    std::optional<QString> mage;
    std::optional<QString> mage2;
    OA_FIELDS(SampleData, OA_FIELD(accompanyflow), OA_FIELD(applyman), OA_FIELD(applyunit), OA_FIELD(bccount),
              OA_FIELD(confirmcount), OA_FIELD(frmnob), OA_FIELD(itemname), OA_FIELD(nextsigner),
              OA_FIELD(plasticbinderid), OA_FIELD(samplingdate), OA_FIELD(samplinglocation),
              OA_FIELD(samplingoperator), OA_FIELD(samplingtime), OA_FIELD(mage), OA_FIELD(mage2))
};

// The reply of a saved step; `code` must be a JSON number.
struct SampleReturnDataModel {
    std::optional<qint64> code;
    std::optional<QString> db;
    std::optional<QString> docid;
    std::optional<QString> frmname;
    std::optional<QString> frmno;
    std::optional<QString> msg;
    std::optional<QString> server;
    OA_FIELDS(SampleReturnDataModel, OA_FIELD(code), OA_FIELD(db), OA_FIELD(docid), OA_FIELD(frmname),
              OA_FIELD(frmno), OA_FIELD(msg), OA_FIELD(server))
};

// The step a request names, sent as "key".
namespace SampleStepKey {
inline const QString sampling = QStringLiteral("1");
inline const QString confirmation = QStringLiteral("2");
inline const QString receipt = QStringLiteral("3");
} // namespace SampleStepKey

} // namespace app
