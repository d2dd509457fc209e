#include "app/core/AppResponse.h"

#include "app/core/User.h"
#include "platform/foundation/Log.h"

#include <QStringList>

#include <charconv>

namespace app {

namespace {

// "+9", "-12", "1": an optional sign and one or more ASCII digits, nothing else.
std::optional<qint64> decimalCode(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t start = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        start = 1;
    }
    if (start == text.size())
        return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    // Parsed with its minus sign, which from_chars reads itself (a plus it does not), so that the
    // most negative value fits.
    const char* first = text.data() + (negative ? 0 : start);
    const char* last = text.data() + text.size();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<qint64> integerCode(const Json& code)
{
    if (code.is_string())
        return decimalCode(code.get_ref<const std::string&>());
    qint64 value = 0;
    if (code.is_number() && decoding::Value<qint64>::read(code, value))
        return value;
    return std::nullopt;
}

// The console gets the code and the names of the top-level keys, never the values: replies
// carry tokens, passwords and personal records.
void logSuccess(const AppResponse& response)
{
    QStringList keys;
    for (const auto& [key, value] : response.json.items())
        keys << QString::fromStdString(key);
    platform::log::info(QStringLiteral("data=code %1 keys [%2]").arg(response.code).arg(keys.join(u',')));
}

bool hasUsableCode(const Json& dictionary)
{
    if (!dictionary.is_object())
        return false;
    const auto it = dictionary.find("code");
    return it != dictionary.end() && integerCode(*it).has_value();
}

// The reply's value moves into the response only when it makes one; otherwise it stays in
// `reply`.
std::optional<AppResponse> readReply(std::optional<Json>& reply, const Failure& failure)
{
    if (!reply) {
        failure(-2, kNetworkErrorMessage);
        return std::nullopt;
    }
    if (!hasUsableCode(*reply)) {
        failure(-1, kReplyErrorMessage);
        return std::nullopt;
    }
    return AppResponse::from(std::move(*reply));
}

// Hands the reply's value to `dispose` once the callbacks have run, wherever it ended up.
class Disposal {
public:
    Disposal(const ReplyDisposal& dispose, std::optional<Json>& reply, std::optional<AppResponse>& response)
        : m_dispose(dispose), m_reply(reply), m_response(response)
    {
    }
    ~Disposal()
    {
        if (!m_dispose)
            return;
        if (m_response)
            m_dispose(std::move(m_response->json));
        else if (m_reply)
            m_dispose(std::move(*m_reply));
    }

private:
    const ReplyDisposal& m_dispose;
    std::optional<Json>& m_reply;
    std::optional<AppResponse>& m_response;
};

} // namespace

std::optional<AppResponse> AppResponse::from(Json dictionary)
{
    if (!dictionary.is_object() || dictionary.empty())
        return std::nullopt;
    const auto it = dictionary.find("code");
    if (it == dictionary.end())
        return std::nullopt;
    const auto code = integerCode(*it);
    if (!code)
        return std::nullopt;
    AppResponse response;
    response.code = *code;
    const auto msg = dictionary.find("msg");
    if (msg != dictionary.end() && msg->is_string())
        response.msg = QString::fromStdString(msg->get<std::string>());
    response.json = std::move(dictionary);
    return response;
}

void handleResponse(std::optional<Json> reply, const Failure& failure, const Success& success,
                    const ReplyDisposal& dispose)
{
    std::optional<AppResponse> response;
    const Disposal disposal(dispose, reply, response);
    response = readReply(reply, failure);
    if (!response)
        return;
    if (response->code == 1) {
        logSuccess(*response);
        return success(*response);
    }
    if (response->code == 9)
        User::shared().setIslogin(QStringLiteral("false"));
    failure(response->code, response->msg.value_or(QString()));
}

void handleLockResponse(std::optional<Json> reply, const Failure& failure,
                        const Success& success)
{
    const auto response = readReply(reply, failure);
    if (!response)
        return;
    if (response->code == 200) {
        logSuccess(*response);
        return success(*response);
    }
    failure(response->code, response->msg.value_or(QString()));
}

} // namespace app
