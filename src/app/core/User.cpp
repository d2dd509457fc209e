#include "app/core/User.h"

#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"

#include <memory>

namespace app {

namespace {

std::unique_ptr<User>& sharedSlot()
{
    static std::unique_ptr<User> user;
    return user;
}

bool isSecret(const char* key)
{
    return qstrcmp(key, "token") == 0 || qstrcmp(key, "password") == 0;
}

User::Text readText(const char* key)
{
    const QString name = QString::fromLatin1(key);
    if (isSecret(key))
        return platform::SecretStore::shared().read(name);
    return platform::UserDefaults::standard().string(name);
}

// The "userinfo" of a sign-in reply. Every field is lenient: a value of another JSON type
// leaves that field absent without failing the sign-in.
struct SignInInfo {
    User::Text mobile, username, jobnumber;
    std::optional<qint64> level;
    User::Text ou1, ou2, token, dept, password, positiongrade, position;
    OA_FIELDS(SignInInfo, OA_LENIENT(mobile), OA_LENIENT(username), OA_LENIENT(jobnumber),
              OA_LENIENT(level), OA_LENIENT(ou1), OA_LENIENT(ou2), OA_LENIENT(token), OA_LENIENT(dept),
              OA_LENIENT(password), OA_LENIENT(positiongrade), OA_LENIENT(position))
};

} // namespace

User& User::shared()
{
    auto& slot = sharedSlot();
    if (!slot) {
        slot.reset(new User);
        slot->restore();
    }
    return *slot;
}

void User::resetShared()
{
    sharedSlot().reset();
}

void User::restore()
{
    auto& defaults = platform::UserDefaults::standard();
    // Secrets never live in the plain session file.
    defaults.remove(QStringLiteral("token"));
    defaults.remove(QStringLiteral("password"));

    // Written back through the setters, which drops stored values of the wrong kind. The
    // secrets are not: what a keychain read did not bring must not be written over it.
    setMobile(readText("mobile"));
    setUsername(readText("username"));
    setIslogin(readText("islogin"));
    setAsn(readText("asn"));
    setLoginout(readText("loginout"));
    setJobnumber(readText("jobnumber"));
    setLevel(defaults.integer(QStringLiteral("level")));
    setOu1(readText("ou1"));
    setOu2(readText("ou2"));
    setDept(readText("dept"));
    setPositiongrade(readText("positiongrade"));
    setPosition(readText("position"));
    setVerson(readText("verson"));
    restoreSecrets();
}

void User::restoreSecrets()
{
    m_token = readText("token");
    m_password = readText("password");
    m_islogin = readText("islogin");
    // Signed in without a token is signed out; the stored flag is left for a later start whose
    // keychain answers.
    if (m_islogin == QStringLiteral("true") && !m_token)
        m_islogin = QStringLiteral("false");
}

void User::setText(Text User::*field, const char* key, const Text& value)
{
    this->*field = value;
    const QString name = QString::fromLatin1(key);
    if (isSecret(key)) {
        auto& secrets = platform::SecretStore::shared();
        if (value)
            secrets.write(name, *value);
        else
            secrets.remove(name);
        return;
    }
    auto& defaults = platform::UserDefaults::standard();
    if (value)
        defaults.setString(name, *value);
    else
        defaults.remove(name);
}

void User::setMobile(const Text& v) { setText(&User::m_mobile, "mobile", v); }
void User::setUsername(const Text& v) { setText(&User::m_username, "username", v); }
void User::setJobnumber(const Text& v) { setText(&User::m_jobnumber, "jobnumber", v); }
void User::setOu1(const Text& v) { setText(&User::m_ou1, "ou1", v); }
void User::setOu2(const Text& v) { setText(&User::m_ou2, "ou2", v); }
void User::setToken(const Text& v) { setText(&User::m_token, "token", v); }
void User::setIslogin(const Text& v) { setText(&User::m_islogin, "islogin", v); }
void User::setAsn(const Text& v) { setText(&User::m_asn, "asn", v); }
void User::setLoginout(const Text& v) { setText(&User::m_loginout, "loginout", v); }
void User::setDept(const Text& v) { setText(&User::m_dept, "dept", v); }
void User::setPassword(const Text& v) { setText(&User::m_password, "password", v); }
void User::setPositiongrade(const Text& v) { setText(&User::m_positiongrade, "positiongrade", v); }
void User::setPosition(const Text& v) { setText(&User::m_position, "position", v); }
void User::setVerson(const Text& v) { setText(&User::m_verson, "verson", v); }

void User::setLevel(const std::optional<qint64>& v)
{
    m_level = v;
    auto& defaults = platform::UserDefaults::standard();
    if (v)
        defaults.setInteger(QStringLiteral("level"), *v);
    else
        defaults.remove(QStringLiteral("level"));
}

void User::signOut()
{
    setToken(std::nullopt);
    setIslogin(QStringLiteral("false"));
}

void parseLoginReply(const Json& reply, const Failure& failure,
                     const std::function<void(User&)>& success)
{
    const auto infoIt = reply.is_object() ? reply.find("userinfo") : reply.end();
    const bool usable = reply.is_object() && infoIt != reply.end() && infoIt->is_object()
        && !infoIt->empty();
    const auto info = usable ? decodeModel<SignInInfo>(*infoIt) : std::nullopt;
    // A reply without a usable token is no sign-in: reporting success would leave the user
    // "signed in" with nothing to send.
    if (!info || !info->token || info->token->isEmpty())
        return failure(-1, kLoginFailedMessage);

    User& user = User::shared();
    user.setMobile(info->mobile);
    user.setUsername(info->username);
    user.setJobnumber(info->jobnumber);
    user.setLevel(info->level);
    user.setOu1(info->ou1);
    user.setOu2(info->ou2);
    user.setIslogin(QStringLiteral("true"));
    user.setToken(info->token);
    user.setDept(info->dept);
    user.setPassword(info->password);
    user.setPositiongrade(info->positiongrade);
    user.setPosition(info->position);
    user.setLoginout(QStringLiteral("false"));
    user.setVerson(platform::AppInfo::shortVersion());
    success(user);
}

} // namespace app
