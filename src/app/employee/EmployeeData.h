#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// One entry of the HR record, as the ERP system names its fields. Every entry carries all 32
// fields whatever its section; each section's cell reads only its own group. A key that is
// missing or null leaves the field empty, but a present key must hold a text.
struct Subproject {
    // Basic data.
    std::optional<QString> sname, zgesch, zgbdat, zracky, zfamst, zhtown, zeducation;
    // Identity document.
    std::optional<QString> ictyp, icnum;
    // Contact data.
    std::optional<QString> city, locat, telephone, email, zecontact;
    // A family member or social relation.
    std::optional<QString> famsa, fanam, favor, gender, fgbdt, ztitle, zsevorg, zalive, znotes;
    // Education.
    std::optional<QString> slart, insti, sland, slabs, sltp1, zmajor, zfaculty, zedusys, zengrade;

    OA_FIELDS(Subproject, OA_FIELD(sname), OA_FIELD(zgesch), OA_FIELD(zgbdat), OA_FIELD(zracky),
              OA_FIELD(zfamst), OA_FIELD(zhtown), OA_FIELD(zeducation), OA_FIELD(ictyp),
              OA_FIELD(icnum), OA_FIELD(city), OA_FIELD(locat), OA_FIELD(telephone),
              OA_FIELD(email), OA_FIELD(zecontact), OA_FIELD(famsa), OA_FIELD(fanam),
              OA_FIELD(favor), OA_FIELD(gender), OA_FIELD(fgbdt), OA_FIELD(ztitle),
              OA_FIELD(zsevorg), OA_FIELD(zalive), OA_FIELD(znotes), OA_FIELD(slart),
              OA_FIELD(insti), OA_FIELD(sland), OA_FIELD(slabs), OA_FIELD(sltp1),
              OA_FIELD(zmajor), OA_FIELD(zfaculty), OA_FIELD(zedusys), OA_FIELD(zengrade))
};

// One section of the record; its title alone tells its kind. `data` is the server's and is
// neither shown nor used, but a section without it does not decode.
struct EmployeeDetail {
    QString title;
    QString data;
    std::vector<Subproject> subproject;
    OA_FIELDS(EmployeeDetail, OA_FIELD(title), OA_FIELD(data), OA_FIELD(subproject))
};

// The whole reply: strict above the entries (a "code" given as a text fails the record).
struct EmployeeData {
    qint64 code = 0;
    std::vector<EmployeeDetail> details;
    QString msg;
    OA_FIELDS(EmployeeData, OA_FIELD(code), OA_FIELD(details), OA_FIELD(msg))
};

// The section kinds, told apart by the exact, whole title.
enum class EmployeeSectionKind { Basic, Identity, Contact, Family, Education, Other };
inline const QString kBasicSectionTitle = QStringLiteral("个人基本信息");
inline const QString kIdentitySectionTitle = QStringLiteral("身份信息");
inline const QString kContactSectionTitle = QStringLiteral("通讯信息");
inline const QString kFamilySectionTitle = QStringLiteral("家庭成员/社会关系");
inline const QString kEducationSectionTitle = QStringLiteral("教育信息");
EmployeeSectionKind employeeSectionKind(const QString& title);

// Posts "/noteszzygzl/GET_PERSONAL_BASIC" with "empno" (form-encoded) and decodes the whole
// reply as EmployeeData; a code-1 reply that does not decode fails with -1 "数据错误!!!".
void fetchEmployeeData(const QString& empno, std::function<void(const EmployeeData&)> success,
                       Failure failure);
void decodeEmployeeData(const Json& reply, const std::function<void(const EmployeeData&)>& success,
                        const Failure& failure);

// The reply of the family write; only `msg` is shown.
struct FamilyinfoModify {
    std::optional<qint64> code;
    std::optional<QString> famsa, fanam, favor, fgbdt, gender, msg, pernr, znotes, ztitle;
    std::optional<QString> oldfamsa, oldfanam, oldfavor, oldgender;
    OA_FIELDS(FamilyinfoModify, OA_FIELD(code), OA_FIELD(famsa), OA_FIELD(fanam), OA_FIELD(favor),
              OA_FIELD(fgbdt), OA_FIELD(gender), OA_FIELD(msg), OA_FIELD(pernr), OA_FIELD(znotes),
              OA_FIELD(ztitle), OA_FIELD(oldfamsa), OA_FIELD(oldfanam), OA_FIELD(oldfavor),
              OA_FIELD(oldgender))
};

// What the family dialog sends: the nine values, and the member's key values as loaded (the
// server finds the member by them; all empty when adding).
struct FamilyMemberChange {
    QString famsa, fanam, favor, gender, fgbdt, ztitle, zsevorg, zalive, znotes;
    QString oldfamsa, oldfanam, oldfavor, oldgender;
};

// Posts the change as JSON to "/noteszzygzl/RELATIONS_OPERATION" with "pernr" (the employee
// number); a code-1 reply that does not decode fails with -1 "数据错误!!!".
void relationsOperation(const QString& pernr, const FamilyMemberChange& change,
                        std::function<void(const FamilyinfoModify&)> success, Failure failure);

// The reply of the contact write; only `msg` is shown.
struct EmployeeModifyData {
    std::optional<qint64> code;
    std::optional<QString> msg;
    OA_FIELDS(EmployeeModifyData, OA_FIELD(code), OA_FIELD(msg))
};

// The six values of the contact save.
struct ContactChange {
    QString zfamst, city, locat, telephone, email, zecontact;
};

// Posts the values as JSON to "/noteszzygzl/FAMST_COMMUNICATION_OPERATION" with "pernr".
void famstCommunicationOperation(const QString& pernr, const ContactChange& change,
                                 std::function<void(const EmployeeModifyData&)> success,
                                 Failure failure);

} // namespace app
