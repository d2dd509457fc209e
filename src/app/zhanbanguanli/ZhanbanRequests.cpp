/*
 * Sends the pallet requests and decodes their replies. The list and the customer lookup post
 * form-encoded parameters and hand the response to a parse function that can also be called on its
 * own. Record creation maps a PalletCreateForm to JSON and posts it. Decoding goes through
 * parseRecord with the caller's failure handler.
 */
#include "app/zhanbanguanli/ZhanbanRequests.h"

#include "app/core/Request.h"
#include "app/formlist/FormSession.h"

namespace app {

void requestPalletList(PalletListSuccess success, Failure failure)
{
    requestFormEncoded(
        QStringLiteral("/notesPallet/checkPalletMForDutyMan"), HTTPMethod::post, Json::object(),
        [success = std::move(success), failure](const AppResponse& response) {
            parsePalletListReply(response, failure, success);
        },
        failure);
}

void parsePalletListReply(const AppResponse& response, const Failure& failure,
                          const PalletListSuccess& success)
{
    parseRecord<ZhanbanDataResponse>(response, failure, [&](const ZhanbanDataResponse& reply) {
        // Only checkitems reach the caller; the reply's code, db, msg and server are not read
        // here.
        std::vector<ZhanbanData> rows = reply.checkitems;
        success(rows);
    });
}

void lookupPalletCustomer(const QString& custno, std::function<void(const QString&)> success,
                          Failure failure)
{
    requestFormEncoded(
        QStringLiteral("/notesPallet/ZBAPI_GET_CUSTOMER_DATA"), HTTPMethod::post,
        Json{{"custno", custno.toStdString()}},
        [success = std::move(success), failure](const AppResponse& response) {
            parsePalletCustomerReply(response, failure, success);
        },
        failure);
}

void parsePalletCustomerReply(const AppResponse& response, const Failure& failure,
                              const std::function<void(const QString&)>& success)
{
    parseRecord<ZhanbanCustomerResponse>(response, failure, [&](const ZhanbanCustomerResponse& reply) {
        // Success needs code 1 and a name; code 1 without custname, or any other code, goes to
        // failure with the server's msg or the fixed lookup-failed text.
        if (reply.code == 1 && reply.custname)
            return success(*reply.custname);
        failure(reply.code, reply.msg.value_or(kCustomerLookupFailedMessage));
    });
}

Json palletCreateParameters(const PalletCreateForm& form)
{
    // Texts go out as UTF-8 standard strings; empty fields are sent as empty values, not left out.
    const auto text = [](const QString& value) { return value.toStdString(); };
    return Json{
        {"username", text(form.username)},
        {"empno", text(form.empno)},
        {"costCenter", text(form.costCenter)},
        {"ou1", text(form.ou1)},
        {"ou2", text(form.ou2)},
        {"attachedImageStr", text(form.attachedImageStr)},
        {"customercode", text(form.customercode)},
        {"customername", text(form.customername)},
        {"vehiclenumber", text(form.vehiclenumber)},
        {"customerusageqty", text(form.customerusageqty)},
        {"qualifiedqty", text(form.qualifiedqty)},
        {"damagedqty", text(form.damagedqty)},
        {"rejectedqty", text(form.rejectedqty)},
        {"imagecount", text(form.imagecount)},
        {"rowcount", text(form.rowcount)},
    };
}

PalletCreateForm PalletCreateForm::fromSession()
{
    // Only the five session values are copied; the other fields stay empty, and the two counts
    // keep their default.
    const CreateSession session = CreateSession::current();
    PalletCreateForm form;
    form.username = session.username;
    form.empno = session.empno;
    form.costCenter = session.costCenter;
    form.ou1 = session.ou1;
    form.ou2 = session.ou2;
    return form;
}

void createPallet(const PalletCreateForm& form, std::function<void(const ZhanbanReturnDataModel&)> success,
                  Failure failure)
{
    // Unlike the other two requests, this one posts its parameters as JSON, through postJSONRecord
    // with the create reply model.
    postJSONRecord<ZhanbanReturnDataModel>(QStringLiteral("/notesPallet/notescreatePallet"),
                                           palletCreateParameters(form), std::move(success), std::move(failure));
}

void parsePalletCreateReply(const AppResponse& response, const Failure& failure,
                            const std::function<void(const ZhanbanReturnDataModel&)>& success)
{
    parseRecord<ZhanbanReturnDataModel>(response, failure, success);
}

} // namespace app
