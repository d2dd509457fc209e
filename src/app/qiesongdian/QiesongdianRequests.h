#pragma once

#include "app/core/AppResponse.h"
#include "app/qiesongdian/QiesongdianData.h"

#include <QString>

#include <functional>
#include <vector>

namespace app {

// The form kind: "1" cut forms, "2" restore forms; sent as "key".
inline const QString kCutFormKey = QStringLiteral("1");
inline const QString kRestoreFormKey = QStringLiteral("2");

using QiesongdianListSuccess = ListSuccess<QiesongdianData>;
using QiesongdianReplySuccess = std::function<void(const QiesongdianReturnDataModel&)>;

// The forms of kind `key` waiting for the signed-in duty person, from the reply's "checkitems";
// one bad form fails the whole list with -1 "数据错误!!!".
void fetchQiesongdianList(const QString& key, QiesongdianListSuccess success, Failure failure);

// The work recorded on one piece of a form. Every value is sent as text; absent ones as "".
struct QiesongdianOperation {
    QString key;
    QString frmNo;
    QString mage;
    QString description;
    QString number;
    QString nextSigner;
    QString phoneTime;   // "yyyy/MM/dd HH:mm" of the call, "" without one
    QString jianhuMan;
    QString lockId;
};
Json operateQiesongdianParameters(const QiesongdianOperation& operation);
void operateQiesongdian(const QiesongdianOperation& operation, QiesongdianReplySuccess success, Failure failure);

// Sends a form whose pieces are all done on to its reviewer and guardian.
void sendQiesongdianForm(const QString& key, const QString& frmNo, const QString& nextSigner,
                         const QString& jianhuMan, QiesongdianReplySuccess success, Failure failure);

// Asks the server what an equipment code stands for: the session's mobile and the whole scanned
// text as "skey".
void checkEquipmentCode(const QString& scannedText, std::function<void(const ScansshebeiResult&)> success,
                        Failure failure);

// The success bodies: the record, or -1 "数据错误!!!" when the reply yields none.
void decodeQiesongdianList(const AppResponse& response, const Failure& failure,
                           const QiesongdianListSuccess& success);
void decodeQiesongdianReply(const AppResponse& response, const Failure& failure,
                            const QiesongdianReplySuccess& success);
void decodeScansshebeiResult(const AppResponse& response, const Failure& failure,
                             const std::function<void(const ScansshebeiResult&)>& success);

} // namespace app
