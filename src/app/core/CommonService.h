#pragma once

#include "app/core/AppResponse.h"
#include "app/core/User.h"

#include <QString>

#include <functional>
#include <optional>

namespace app {

// The reply of "/common/getDeptManager". The form screens take the part of `domainzg` before the
// first "/" as the applicant's unit supervisor.
struct ZhuguanReturnDataModel {
    std::optional<QString> domainzg;
    std::optional<QString> domainfg;
    std::optional<QString> domainzszg;

    static auto fields()
    {
        using T = ZhuguanReturnDataModel;
        return std::make_tuple(field("domainzg", &T::domainzg), field("domainfg", &T::domainfg),
                               field("domainzszg", &T::domainzszg));
    }
};

// The reply of "/common/getfromName" ("sever" is the server's spelling).
struct CompanyFormNameModel {
    std::optional<QString> company;
    std::optional<QString> companyname;
    std::optional<QString> frmname;
    std::optional<QString> costcenter;
    std::optional<QString> empno;
    std::optional<QString> path;
    std::optional<QString> sever;
    std::optional<QString> tablename;

    static auto fields()
    {
        using T = CompanyFormNameModel;
        return std::make_tuple(field("company", &T::company), field("companyname", &T::companyname),
                               field("frmname", &T::frmname), field("costcenter", &T::costcenter),
                               field("empno", &T::empno), field("path", &T::path),
                               field("sever", &T::sever), field("tablename", &T::tablename));
    }
};

void parseDeptManagerReply(const AppResponse& response, const Failure& failure,
                           const std::function<void(const ZhuguanReturnDataModel&)>& success);
void parseCompanyFormName(const AppResponse& response, const Failure& failure,
                          const std::function<void(const CompanyFormNameModel&)>& success);

void getDeptManager(const QString& username,
                    std::function<void(const ZhuguanReturnDataModel&)> success, Failure failure);

struct FormNameQuery {
    QString empno;        // the session's jobnumber
    QString costCenter;   // the session's dept
    QString ou1;          // the session's ou1, sent as "OU1"
    QString tableName;    // the form kind's table
};
void getfromName(const FormNameQuery& query,
                 std::function<void(const CompanyFormNameModel&)> success, Failure failure);

// The account calls. Values travel in named fields so that two texts can never be swapped.
struct LoginForm {
    QString account;      // a mobile number or a Notes user name, sent as "mobile"
    QString password;
};
// "/main/MobileLogin" when the account is 1 followed by ten digits, else "/main/NotesLogin".
QString loginPath(const QString& account);
void loginRequest(const LoginForm& form, std::function<void(User&)> success, Failure failure);

struct NotesUnlockForm {
    QString code;
    QString username;
    QString mobile;
};
void notesUnlock(const NotesUnlockForm& form, Success success, Failure failure);

void requestSmsCode(const QString& mobile, const QString& path, Success success, Failure failure);
void verifyRegistCode(const QString& mobile, Success success, Failure failure);
void verifyRegistReCode(const QString& mobile, Success success, Failure failure);

struct NotesTellNoForm {
    QString code;
    QString username;
    QString password;
    QString mobile;
};
void notesTellNo(const NotesTellNoForm& form, Success success, Failure failure);

struct ChangePasswordForm {
    QString code;
    QString mobile;
    QString name;
    QString repassword;
};
void notesChangePassword(const ChangePasswordForm& form, Success success, Failure failure);

struct AppUnlockForm {
    QString mobile;
    QString code;
};
void notesAppUnlock(const AppUnlockForm& form, Success success, Failure failure);

} // namespace app
