#pragma once

#include "app/core/AppResponse.h"

#include <QString>

#include <functional>
#include <optional>

namespace app {

// The signed-in employee, one per process. Every field is written through at each change:
// `token` and `password` to the secret store, the others to the user defaults under their own
// names ("verson" as the server spells it). An absent value removes the key.
class User {
public:
    using Text = std::optional<QString>;

    static User& shared();
    // Forgets the shared instance so the next shared() restores it again (tests; a new process).
    static void resetShared();

    const Text& mobile() const { return m_mobile; }
    const Text& username() const { return m_username; }
    const Text& jobnumber() const { return m_jobnumber; }
    const std::optional<qint64>& level() const { return m_level; }
    const Text& ou1() const { return m_ou1; }
    const Text& ou2() const { return m_ou2; }
    const Text& token() const { return m_token; }
    const Text& islogin() const { return m_islogin; }
    const Text& asn() const { return m_asn; }
    const Text& loginout() const { return m_loginout; }
    const Text& dept() const { return m_dept; }
    const Text& password() const { return m_password; }
    const Text& positiongrade() const { return m_positiongrade; }
    const Text& position() const { return m_position; }
    const Text& verson() const { return m_verson; }

    void setMobile(const Text& v);
    void setUsername(const Text& v);
    void setJobnumber(const Text& v);
    void setLevel(const std::optional<qint64>& v);
    void setOu1(const Text& v);
    void setOu2(const Text& v);
    void setToken(const Text& v);
    void setIslogin(const Text& v);
    void setAsn(const Text& v);
    void setLoginout(const Text& v);
    void setDept(const Text& v);
    void setPassword(const Text& v);
    void setPositiongrade(const Text& v);
    void setPosition(const Text& v);
    void setVerson(const Text& v);

    // The forced and chosen sign-outs of the account screens: no token, islogin "false".
    void signOut();

    // Takes `token` and `password` from the secret store once it has loaded (a locked keychain
    // answers late). Nothing is written back: a read that did not come through leaves the
    // keychain as it was, and the session signed out for this run only.
    void restoreSecrets();

private:
    User() = default;
    void restore();
    void setText(Text User::*field, const char* key, const Text& value);

    Text m_mobile, m_username, m_jobnumber;
    std::optional<qint64> m_level;
    Text m_ou1, m_ou2, m_token, m_islogin, m_asn, m_loginout, m_dept, m_password, m_positiongrade,
        m_position, m_verson;
};

// Fills the session from a sign-in reply. The reply's "userinfo" must be a non-empty dictionary
// with a non-empty text "token"; otherwise -1 "登录失败" and the session stays as it was.
void parseLoginReply(const Json& reply, const Failure& failure,
                     const std::function<void(User&)>& success);

inline const QString kLoginFailedMessage = QStringLiteral("登录失败");

} // namespace app
