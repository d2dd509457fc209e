#pragma once

#include "app/core/AppResponse.h"
#include "app/core/DecodeDocument.h"
#include "platform/foundation/Log.h"
#include "platform/net/JsonDocument.h"
#include "platform/net/JsonTree.h"
#include "platform/net/ReleaseOffMainThread.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class HTTPMethod { post };

// The two roads to the application server. Both add the device parameters (replacing the
// caller's), then the session's "mobile" and "token" where the caller gave none, post to
// baseURL() + path, and hand the reply to handleResponse: exactly one of the callbacks runs, on
// the main thread. No request is retried and the HTTP status plays no part.
void requestFormEncoded(const QString& path, HTTPMethod method, Json parameters, Success success,
                        Failure failure);
void requestJSONEncoded(const QString& path, HTTPMethod method, Json parameters, Success success,
                        Failure failure);

// The form road, the reply's body read by `reader` in place of the usual JSON reading (on a
// worker thread when it is large), so that a long list is taken apart as it is read.
using ReplyReader = std::function<std::optional<Json>(net::ReplyBody& body)>;
void requestFormEncoded(const QString& path, HTTPMethod method, Json parameters,
                        ReplyReader reader, Success success, Failure failure);
void requestJSONEncoded(const QString& path, HTTPMethod method, Json parameters,
                        ReplyReader reader, Success success, Failure failure);

// The parameters a request carries: the caller's, then the device's, then the session's.
Json requestParameters(Json parameters);
// The caller's parameters with the session's "mobile" and "token" where the caller gave none.
Json sessionParameters(Json parameters);

namespace detail {

// The most memory the JSON tree of a reply read whole may take, counted as it is built; past it
// the reply fails as one too large to be read, with -2 "网络错误!", whatever the shape of its
// body. The replies this road reads whole are single records (sign-in, codes, an employee's
// record, a step saved, a form voided) and the few lists read without postList: notices,
// regulations, questionnaires, meetings, a month's schedule, the pallets, and a form kind's
// returned list read for its void target. That list is the longest: 2,000 forms, a busy
// user's, take some 6 MiB of tree. The company directory, read whole on its own road under the
// same limit, is the largest reply read as a tree anywhere: some 13 MiB for 20,000 people. The
// budget leaves room for several times either.
inline constexpr std::size_t kTreeBudget = net::kMaxReplyTreeBytes;

// What handleResponse reads of a reply whose records were decoded straight from the parser:
// its top-level keys, with the values of "code" and "msg" unless they are arrays or objects
// (`member`, an array, as an empty one); no JSON value for anything that is not an object.
Json replyOutline(JsonElement root, std::string_view member = {});

// A record decoded as its reply is read (on a worker thread for a long one), as parseRecord
// decodes it from the reply's value. Gives what handleResponse reads of the reply.
template <Record T>
std::optional<Json> readRecordReply(net::JsonDocument& document, std::optional<T>& record)
{
    if (document.isTree()) {
        Json& tree = document.tree();
        if (tree.is_object() && !tree.empty())
            record = decodeModel<T>(tree);
        return std::move(tree);
    }
    const JsonElement root = document.root();
    record = decodeModel<T>(root);
    return replyOutline(root);
}

template <Record T>
std::optional<Json> readRecordReply(net::ReplyBody& body, std::optional<T>& record)
{
    net::JsonDocument document;
    if (!document.read(body))
        return std::nullopt;
    return readRecordReply<T>(document, record);
}

template <Record T>
std::optional<Json> readRecordReply(const QByteArray& body, std::optional<T>& record)
{
    net::JsonDocument document;
    if (!document.read(body))
        return std::nullopt;
    return readRecordReply<T>(document, record);
}

// The post of one record, by either encoding.
template <Record T, class Post>
void postTypedRecord(Post post, std::function<void(const T&)> success, Failure failure, QString consoleLine)
{
    auto record = std::make_shared<std::optional<T>>();
    ReplyReader reader = [record](net::ReplyBody& body) { return readRecordReply<T>(body, *record); };
    post(std::move(reader), [record, success = std::move(success), failure,
                             consoleLine = std::move(consoleLine)](const AppResponse&) {
        if (!consoleLine.isEmpty())
            platform::log::info(consoleLine);
        if (!*record)
            return failure(-1, kDecodeErrorMessage);
        success(**record);
    });
}

} // namespace detail

// Typed posts (form-encoded): the whole reply decoded as one record, or the array under `key`
// as a list; a reply that does not decode fails with -1 "数据错误!!!". The records are decoded
// straight from the reply's parser, never from a JSON tree. A record's `consoleLine`, when
// given, is written for each reply with code 1, whether its record decodes or not (a line that
// names the reply, never what it holds).
//     postRecord<QueryUsername>("/main/appusername", {{"mobile", m}}, onName, failure);
//     postList<Notice>("/main/notices", params, "checkitems", onNotices, failure);
template <Record T>
void postRecord(const QString& path, Json parameters, std::function<void(const T&)> success,
                Failure failure, QString consoleLine = {})
{
    detail::postTypedRecord<T>(
        [&](ReplyReader reader, Success done) {
            requestFormEncoded(path, HTTPMethod::post, std::move(parameters), std::move(reader),
                               std::move(done), failure);
        },
        std::move(success), failure, std::move(consoleLine));
}

// The same with the parameters posted as a JSON body (the create requests of the forms).
//     postJSONRecord<FormCreateReply>("/notesPallet/notescreatePallet", body, onCreated, failure);
template <Record T>
void postJSONRecord(const QString& path, Json parameters, std::function<void(const T&)> success,
                    Failure failure)
{
    detail::postTypedRecord<T>(
        [&](ReplyReader reader, Success done) {
            requestJSONEncoded(path, HTTPMethod::post, std::move(parameters), std::move(reader),
                               std::move(done), failure);
        },
        std::move(success), failure, QString());
}

namespace detail {

// A list decoded as its reply is read (on a worker thread for a long one), never held as one
// JSON tree. Only the member's last value counts, as in the reply dictionary.
template <Record T>
struct StreamedList {
    std::vector<T> items;
    bool array = false;       // the member's last value is an array
    bool failed = false;      // an element of it is null or does not decode

    bool decoded() const { return array && !failed; }
};

// postList's reading of a reply: the list under `key` into `list`. Nothing when the reply is
// not JSON, or when the member holds an array longer than maxListLength<T> (as a reply too
// large to be read).
template <Record T>
std::optional<Json> readListReply(net::JsonDocument& document, const std::string& key, StreamedList<T>& list)
{
    list = {};
    if (document.isTree()) {
        Json& tree = document.tree();
        const auto it = tree.is_object() ? tree.find(key) : tree.end();
        if (it != tree.end() && it->is_array()) {
            if (it->size() > maxListLength<T>)
                return std::nullopt;
            list.array = true;
            if (auto items = decodeModelList<T>(*it))
                list.items = std::move(*items);
            else
                list.failed = true;
        }
        return std::move(tree);
    }
    const JsonElement root = document.root();
    if (root.is_object()) {
        std::optional<JsonElement> member;
        for (auto [name, value] : simdjson::dom::object(root)) {
            if (name != key)
                continue;
            member = value;
            if (value.is_array() && simdjson::dom::array(value).size() > maxListLength<T>)
                return std::nullopt;
        }
        if (member && member->is_array()) {
            list.array = true;
            const simdjson::dom::array elements(*member);
            list.items.reserve(elements.size());
            for (JsonElement element : elements) {
                T item{};
                if (element.is_null() || !decoding::Element<T>::read(element, item)) {
                    list.failed = true;
                    list.items = {};
                    break;
                }
                list.items.push_back(std::move(item));
            }
        }
    }
    return replyOutline(root, key);
}

// The elements of a long list, decoded as the reader takes them from the body a batch at a
// time: one that is null or does not decode fails the list, and no more are decoded.
template <Record T>
class ListSink final : public net::JsonDocument::MemberSink {
public:
    explicit ListSink(StreamedList<T>& list) : m_list(list) {}
    void begin(std::size_t count) override
    {
        m_list.array = true;
        m_list.items.reserve(count);
        // A long list's records would otherwise hold every repeated text once per record.
        m_share.emplace();
    }
    bool element(JsonElement value) override
    {
        T item{};
        if (value.is_null() || !decoding::Element<T>::read(value, item))
            return fail();
        m_list.items.push_back(std::move(item));
        return true;
    }
    bool element(const Json& value) override
    {
        T item{};
        if (value.is_null() || !decoding::Value<T>::read(value, item))
            return fail();
        m_list.items.push_back(std::move(item));
        return true;
    }

private:
    bool fail()
    {
        m_list.failed = true;
        m_list.items = {};
        return false;
    }
    StreamedList<T>& m_list;
    std::optional<decoding::TextShare> m_share;
};

template <Record T, class Body>
std::optional<Json> readListReply(Body& body, const std::string& key, StreamedList<T>& list)
{
    std::optional<Json> value;
    try {
        list = {};
        ListSink<T> sink(list);
        net::JsonDocument document;
        document.limitMember(key, maxListLength<T>);
        document.streamMember(&sink);
        if (document.read(body)) {
            if (!document.streamed())
                value = readListReply<T>(document, key, list);
            else if (document.isTree())
                value = std::move(document.tree());   // the member in it is the empty array
            else
                value = replyOutline(document.root(), key);
        }
    } catch (...) {
        list.items = {};   // out of memory: what was decoded goes here, on the reading thread
        throw;
    }
    if (!value)
        list.items = {};   // not JSON after all, or too long: drop what was decoded here too
    return value;
}

} // namespace detail

// Hands the decoded list over: a caller that keeps the rows moves them out of the vector rather
// than copying thousands of records on the main thread; whatever it leaves is taken apart off the
// main thread. A callback taking `const std::vector<T>&` fits as well.
// Decodes like parseList: every element must decode, or the reply fails with -1 "数据错误!!!".
// A list longer than maxListLength<T> fails as soon as the read reaches that length, with -2
// "网络错误!", like a reply too large to be read.
template <Record T>
void postList(const QString& path, Json parameters, const char* key, ListSuccess<T> success,
              Failure failure)
{
    auto list = std::make_shared<detail::StreamedList<T>>();
    ReplyReader reader = [list, key = std::string(key)](net::ReplyBody& body) {
        return detail::readListReply<T>(body, key, *list);
    };
    requestFormEncoded(
        path, HTTPMethod::post, std::move(parameters), std::move(reader),
        [list, key, success = std::move(success), failure](const AppResponse& response) mutable {
            // The member itself reads as an empty array when its elements went to the list.
            const bool decoded = response.json.is_object() && response.json.contains(key)
                && list->array && !list->failed;
            // The records are taken apart off the main thread once the caller has them.
            auto mine = std::exchange(list, nullptr);
            if (decoded)
                success(mine->items);
            else
                failure(-1, kDecodeErrorMessage);
            net::releaseOffMainThread(std::move(mine));
        },
        failure);
}

} // namespace app
