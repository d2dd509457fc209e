/*
 * Maps section titles to kinds and wraps the record's three requests: the fetch, the family write
 * and the contact write. The fetch posts the employee number form-encoded and passes the reply's
 * JSON to decodeEmployeeData. That function turns a reply that is not an object, or does not
 * decode, into a failure with -1 and the decode-error message. The two writes each build a JSON
 * body of text values from their change struct plus "pernr", and leave posting and decoding to
 * postJSONRecord.
 */
#include "app/employee/EmployeeData.h"

#include "app/core/Request.h"

namespace app {

// Only an exact match of the whole title picks a kind, so "通讯信息 " with a trailing blank, or any
// title not listed, falls to Other.
EmployeeSectionKind employeeSectionKind(const QString& title)
{
    if (title == kBasicSectionTitle)
        return EmployeeSectionKind::Basic;
    if (title == kIdentitySectionTitle)
        return EmployeeSectionKind::Identity;
    if (title == kContactSectionTitle)
        return EmployeeSectionKind::Contact;
    if (title == kFamilySectionTitle)
        return EmployeeSectionKind::Family;
    if (title == kEducationSectionTitle)
        return EmployeeSectionKind::Education;
    return EmployeeSectionKind::Other;
}

void fetchEmployeeData(const QString& empno, std::function<void(const EmployeeData&)> success,
                       Failure failure)
{
    // The success callback is moved into the reply handler, while failure is copied there because
    // it is also passed on as the request's own failure path; transport failures and decode
    // failures therefore reach the same callback.
    requestFormEncoded(
        QStringLiteral("/noteszzygzl/GET_PERSONAL_BASIC"), HTTPMethod::post, {{"empno", empno.toStdString()}},
        [success = std::move(success), failure](const AppResponse& response) {
            decodeEmployeeData(response.json, success, failure);
        },
        failure);
}

void decodeEmployeeData(const Json& reply, const std::function<void(const EmployeeData&)>& success,
                        const Failure& failure)
{
    std::optional<EmployeeData> record;
    // An array, text or null reply never reaches decodeModel and fails just as a reply that does
    // not decode does.
    if (reply.is_object())
        record = decodeModel<EmployeeData>(reply);
    if (!record)
        return failure(-1, kDecodeErrorMessage);
    success(*record);
}

void relationsOperation(const QString& pernr, const FamilyMemberChange& change,
                        std::function<void(const FamilyinfoModify&)> success, Failure failure)
{
    // Every value goes as a text, so an empty field is sent as "" and never left out; the "old"
    // keys carry the member as it was loaded.
    Json body = {
        {"pernr", pernr.toStdString()},        {"fanam", change.fanam.toStdString()},
        {"famsa", change.famsa.toStdString()},  {"favor", change.favor.toStdString()},
        {"gender", change.gender.toStdString()}, {"fgbdt", change.fgbdt.toStdString()},
        {"ztitle", change.ztitle.toStdString()}, {"zsevorg", change.zsevorg.toStdString()},
        {"zalive", change.zalive.toStdString()}, {"znotes", change.znotes.toStdString()},
        {"oldfamsa", change.oldfamsa.toStdString()}, {"oldfanam", change.oldfanam.toStdString()},
        {"oldfavor", change.oldfavor.toStdString()}, {"oldgender", change.oldgender.toStdString()},
    };
    postJSONRecord<FamilyinfoModify>(QStringLiteral("/noteszzygzl/RELATIONS_OPERATION"), std::move(body),
                                     std::move(success), std::move(failure));
}

void famstCommunicationOperation(const QString& pernr, const ContactChange& change,
                                 std::function<void(const EmployeeModifyData&)> success,
                                 Failure failure)
{
    // The employee number goes under "pernr" here, though the fetch sends it under "empno".
    Json body = {
        {"pernr", pernr.toStdString()},         {"zfamst", change.zfamst.toStdString()},
        {"city", change.city.toStdString()},     {"locat", change.locat.toStdString()},
        {"telephone", change.telephone.toStdString()}, {"email", change.email.toStdString()},
        {"zecontact", change.zecontact.toStdString()},
    };
    postJSONRecord<EmployeeModifyData>(QStringLiteral("/noteszzygzl/FAMST_COMMUNICATION_OPERATION"),
                                       std::move(body), std::move(success), std::move(failure));
}

} // namespace app
