/*
 * Wraps the power form server calls: listing the duty person's forms, recording a piece's work,
 * sending a form on, and checking a scanned code. Each call builds its JSON parameters from
 * QString values turned into std::string. Each response goes through a decoder that passes the
 * decoded model to success or reports through failure.
 */
#include "app/qiesongdian/QiesongdianRequests.h"

#include "app/core/Request.h"
#include "app/core/User.h"

namespace app {

namespace {

std::string wire(const QString& value)
{
    // toStdString encodes as UTF-8, so Chinese text reaches the JSON as typed.
    return value.toStdString();
}

} // namespace

void fetchQiesongdianList(const QString& key, QiesongdianListSuccess success, Failure failure)
{
    // "checkitems" is passed as the reply's list field, the same name decodeQiesongdianList looks
    // up.
    postList<QiesongdianData>(QStringLiteral("/notesqsd/checkQSDForDutyMan"), Json{{"key", wire(key)}},
                              "checkitems", std::move(success), std::move(failure));
}

Json operateQiesongdianParameters(const QiesongdianOperation& operation)
{
    return Json{
        {"key", wire(operation.key)},
        {"frmNo", wire(operation.frmNo)},
        {"mage", wire(operation.mage)},
        {"description", wire(operation.description)},
        {"number", wire(operation.number)},
        {"nextSigner", wire(operation.nextSigner)},
        {"phoneTime", wire(operation.phoneTime)},
        {"jianhuMan", wire(operation.jianhuMan)},
        {"lockId", wire(operation.lockId)},
        {"address", ""},
    };
}

void operateQiesongdian(const QiesongdianOperation& operation, QiesongdianReplySuccess success, Failure failure)
{
    requestFormEncoded(
        QStringLiteral("/notesqsd/notesOperateQSD4"), HTTPMethod::post, operateQiesongdianParameters(operation),
        [success = std::move(success), failure](const AppResponse& response) {
            decodeQiesongdianReply(response, failure, success);
        },
        failure);
}

void sendQiesongdianForm(const QString& key, const QString& frmNo, const QString& nextSigner,
                         const QString& jianhuMan, QiesongdianReplySuccess success, Failure failure)
{
    requestFormEncoded(
        QStringLiteral("/notesqsd/notesQSDSDWZG3"), HTTPMethod::post,
        Json{{"key", wire(key)}, {"frmNo", wire(frmNo)}, {"nextSigner", wire(nextSigner)},
             {"jianhuMan", wire(jianhuMan)}},
        [success = std::move(success), failure](const AppResponse& response) {
            decodeQiesongdianReply(response, failure, success);
        },
        failure);
}

void checkEquipmentCode(const QString& scannedText, std::function<void(const ScansshebeiResult&)> success,
                        Failure failure)
{
    requestFormEncoded(
        QStringLiteral("/notesqsd/checkQRcode"), HTTPMethod::post,
        Json{{"mobile", wire(User::shared().mobile().value_or(QString()))}, {"skey", wire(scannedText)}},
        [success = std::move(success), failure](const AppResponse& response) {
            decodeScansshebeiResult(response, failure, success);
        },
        failure);
}

void decodeQiesongdianList(const AppResponse& response, const Failure& failure,
                           const QiesongdianListSuccess& success)
{
    // A reply that is not an object or lacks "checkitems" leaves list empty, and so does an items
    // array decodeModelList cannot read; both report -1 with the decode message.
    const auto it = response.json.is_object() ? response.json.find("checkitems") : response.json.end();
    std::optional<std::vector<QiesongdianData>> list;
    if (it != response.json.end())
        list = decodeModelList<QiesongdianData>(*it);
    if (!list)
        return failure(-1, kDecodeErrorMessage);
    success(*list);
}

void decodeQiesongdianReply(const AppResponse& response, const Failure& failure,
                            const QiesongdianReplySuccess& success)
{
    parseRecord<QiesongdianReturnDataModel>(response, failure, success);
}

void decodeScansshebeiResult(const AppResponse& response, const Failure& failure,
                             const std::function<void(const ScansshebeiResult&)>& success)
{
    parseRecord<ScansshebeiResult>(response, failure, success);
}

} // namespace app
