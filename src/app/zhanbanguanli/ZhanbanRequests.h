#pragma once

#include "app/core/AppResponse.h"
#include "app/zhanbanguanli/ZhanbanData.h"

#include <QString>

#include <functional>
#include <vector>

namespace app {

using PalletListSuccess = ListSuccess<ZhanbanData>;

// The pallet list: "/notesPallet/checkPalletMForDutyMan" with no parameters of its own. The
// whole reply must decode, code and list included.
void requestPalletList(PalletListSuccess success, Failure failure);
void parsePalletListReply(const AppResponse& response, const Failure& failure,
                          const PalletListSuccess& success);

// A customer code to the customer's name: "/notesPallet/ZBAPI_GET_CUSTOMER_DATA" with "custno".
void lookupPalletCustomer(const QString& custno, std::function<void(const QString&)> success,
                          Failure failure);
void parsePalletCustomerReply(const AppResponse& response, const Failure& failure,
                              const std::function<void(const QString&)>& success);
inline const QString kCustomerLookupFailedMessage = QStringLiteral("客户名称查询失败");

// The fifteen values of a new pallet record, each sent under its own name. The two counts of
// photos and rows are always "1", with or without a photo.
struct PalletCreateForm {
    QString username;
    QString empno;
    QString costCenter;
    QString ou1;
    QString ou2;
    QString attachedImageStr;
    QString customercode;
    QString customername;
    QString vehiclenumber;
    QString customerusageqty;
    QString qualifiedqty;
    QString damagedqty;
    QString rejectedqty;
    QString imagecount = QStringLiteral("1");
    QString rowcount = QStringLiteral("1");
    // The five session values filled in (absent ones as empty text).
    static PalletCreateForm fromSession();
};

// The parameters of the create request, in the server's key spellings.
Json palletCreateParameters(const PalletCreateForm& form);
// Posts "/notesPallet/notescreatePallet" as JSON.
void createPallet(const PalletCreateForm& form, std::function<void(const ZhanbanReturnDataModel&)> success,
                  Failure failure);
void parsePalletCreateReply(const AppResponse& response, const Failure& failure,
                            const std::function<void(const ZhanbanReturnDataModel&)>& success);

} // namespace app
