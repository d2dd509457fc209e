#pragma once

#include "app/core/AppResponse.h"
#include "app/formlist/FormCreateReply.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One official-vehicle form as the server lists it. Times travel as a date "yyyy/MM/dd", an hour
// "HH" and a minute "mm" for the start (lyr, s, f) and the end (lyr2, s2, f2). A field of
// another JSON type than text fails the whole record, and with it a whole list.
struct PaicheData {
    std::optional<QString> frmstate;
    std::optional<QString> step;
    std::optional<QString> frmno;
    std::optional<QString> reasons;
    std::optional<QString> numbel;     // the car's plate
    std::optional<QString> type;       // holds "1" when the trip shares a car (并车)
    std::optional<QString> lyr;
    std::optional<QString> s;
    std::optional<QString> f;
    std::optional<QString> lyr2;
    std::optional<QString> s2;
    std::optional<QString> f2;
    std::optional<QString> name;       // the driver
    std::optional<QString> jieren;     // "接人", "送人" or "接人,送人"
    std::optional<QString> where1;     // pick-up place
    std::optional<QString> where2;     // drop-off place
    std::optional<QString> name2;      // passengers
    std::optional<QString> name3;      // more passengers, shown after name2
    std::optional<QString> others;     // matters handed to the driver
    std::optional<QString> others2;    // more matters, shown after others
    std::optional<QString> nextsigner;
    std::optional<QString> applyman;

    OA_FIELDS(PaicheData, OA_FIELD(frmstate), OA_FIELD(step), OA_FIELD(frmno), OA_FIELD(reasons), OA_FIELD(numbel),
              OA_FIELD(type), OA_FIELD(lyr), OA_FIELD(s), OA_FIELD(f), OA_FIELD(lyr2), OA_FIELD(s2), OA_FIELD(f2),
              OA_FIELD(name), OA_FIELD(jieren), OA_FIELD(where1), OA_FIELD(where2), OA_FIELD(name2),
              OA_FIELD(name3), OA_FIELD(others), OA_FIELD(others2), OA_FIELD(nextsigner), OA_FIELD(applyman))
};

// The reply of a create request; only the form number is read.
struct PaicheReturnDataModel {
    std::optional<QString> checkdept;
    std::optional<QString> db;
    std::optional<QString> docid;
    std::optional<QString> frmno;
    std::optional<QString> server;

    // As the form kit's filing alert reads it.
    FormCreateReply asCreateReply() const;

    OA_FIELDS(PaicheReturnDataModel, OA_FIELD(checkdept), OA_FIELD(db), OA_FIELD(docid), OA_FIELD(frmno),
              OA_FIELD(server))
};

// Loads one of the four lists ("key": "1" in sign-off, "2" archived, "3" returned, "4" own) from
// the reply's "checkitems"; a reply without it, or with a row that does not decode, fails with
// -1 "数据错误!!!".
void fetchPaicheList(const QString& key, ListSuccess<PaicheData> success,
                     Failure failure);
// The list path, which the returned list also posts to read its void target.
inline const QString kPaicheListPath = QStringLiteral("/notes/checkGWPCForApplyMan");

// The twenty values of a create request; each travels under the key named beside it.
struct PaicheCreateValues {
    // Under their own names: "checkdept" (ou1 "/" ou2), the session's "username", "costCenter"
    // (dept), "empno" (jobnumber), "ou1" and "ou2"; "reasons"; "jieren"; the start "lyr", "s",
    // "f" and the end "lyr2", "s2", "f2"; the pick-up place under "where" and the drop-off place
    // under "where2"; the passengers "name2"; the reviewers joined with "," under "deptflow"; the
    // sign-in "password", which the server asks for again; the matters "others".
    QString checkdept, username, costCenter, empno, ou1, ou2, reasons, jieren, lyr, s, f, lyr2, s2, f2, where,
        where2, name2, deptflow, password, others;
    // The session's values (checkdept, the five session keys and the password) filled in.
    static PaicheCreateValues fromSession();
    // The request body under the server's keys.
    Json parameters() const;
};
inline const QString kPaicheCreatePath = QStringLiteral("/notes/notescreateGWPC");
inline const QString kPaicheSupervisorCreatePath = QStringLiteral("/notes/notescreatedwzg");
void createPaiche(const PaicheCreateValues& values, const QString& path,
                  std::function<void(const PaicheReturnDataModel&)> success, Failure failure);

} // namespace app
