#pragma once

#include "app/formlist/FormCreateReply.h"

#include "app/core/DecodeModel.h"

#include <QString>

#include <optional>
#include <vector>

namespace app {

// One pallet record as the list sends it: every field an optional text under its own name.
// Counts and dates stay as the server wrote them.
struct ZhanbanData {
    std::optional<QString> applyman;
    std::optional<QString> applyunit;
    std::optional<QString> attachedimage;
    std::optional<QString> customercode;
    std::optional<QString> customername;
    std::optional<QString> customerusageqty;
    std::optional<QString> damagedqty;
    std::optional<QString> form;
    std::optional<QString> frmno;
    std::optional<QString> frmstate;
    std::optional<QString> imagecount;
    std::optional<QString> inspectdate;
    std::optional<QString> inspector;
    std::optional<QString> nextsigner;
    std::optional<QString> qualifiedqty;
    std::optional<QString> rejectedqty;
    std::optional<QString> rowcount;
    std::optional<QString> vehiclenumber;
    OA_FIELDS(ZhanbanData, OA_FIELD(applyman), OA_FIELD(applyunit), OA_FIELD(attachedimage),
              OA_FIELD(customercode), OA_FIELD(customername), OA_FIELD(customerusageqty),
              OA_FIELD(damagedqty), OA_FIELD(form), OA_FIELD(frmno), OA_FIELD(frmstate),
              OA_FIELD(imagecount), OA_FIELD(inspectdate), OA_FIELD(inspector), OA_FIELD(nextsigner),
              OA_FIELD(qualifiedqty), OA_FIELD(rejectedqty), OA_FIELD(rowcount), OA_FIELD(vehiclenumber))
};

// The whole reply of the pallet list: the list and a numeric code are required.
struct ZhanbanDataResponse {
    std::vector<ZhanbanData> checkitems;
    qint64 code = 0;
    std::optional<QString> db;
    std::optional<QString> msg;
    std::optional<QString> server;
    OA_FIELDS(ZhanbanDataResponse, OA_FIELD(checkitems), OA_FIELD(code), OA_FIELD(db), OA_FIELD(msg),
              OA_FIELD(server))
};

// The reply of a pallet record's creation.
using ZhanbanReturnDataModel = FormCreateReply;

// The reply of a customer lookup; the code must be a JSON number.
struct ZhanbanCustomerResponse {
    qint64 code = 0;
    std::optional<QString> custname;
    std::optional<QString> msg;
    OA_FIELDS(ZhanbanCustomerResponse, OA_FIELD(code), OA_FIELD(custname), OA_FIELD(msg))
};

} // namespace app
