#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

namespace app {

using Json = nlohmann::json;

// One field of a record: the JSON key it is bound to and the member that receives it. A lenient
// field never fails its record: a value that is absent, null or of another type leaves the
// member at its default (for the fields whose replies "never fail").
template <class Record, class Member>
struct Field {
    const char* key;
    Member Record::*member;
    bool lenient = false;
};

template <class Record, class Member>
constexpr Field<Record, Member> field(const char* key, Member Record::*member)
{
    return {key, member, false};
}

template <class Record, class Member>
constexpr Field<Record, Member> lenientField(const char* key, Member Record::*member)
{
    return {key, member, true};
}

// A record's field list spells each key once, one line a field, the key being the member's
// name; a key that differs from the member name is written with field("key", &Self::member):
//
//     struct QueryUsername {
//         QString username;
//         qint64 code = 0;
//         OA_FIELDS(QueryUsername, OA_FIELD(username), OA_FIELD(code), field("msg", &Self::message))
//     };
#define OA_FIELD(member) ::app::field(#member, &Self::member)
#define OA_LENIENT(member) ::app::lenientField(#member, &Self::member)
#define OA_FIELDS(Type, ...)                                                                      \
    using Self = Type;                                                                            \
    static auto fields() { return std::make_tuple(__VA_ARGS__); }

// A record is decodable when it lists its fields: `static auto fields()` returning a tuple of
// field(...) entries. Every record of the app is decoded by the same rules, here:
//   1. an optional field takes its key only when present and not null;
//   2. a required field needs its key with a non-null value;
//   3. types match without conversion (a number is never a text, nor a text a number);
//   4. undeclared keys are ignored;
//   5. a list decodes only when every element does.
template <class T>
concept Record = requires { T::fields(); };

// The most memory the records of one list may take: a reply holds what the server puts in it,
// and a body of a few megabytes of empty elements would otherwise become millions of records.
// Far above any real list (tens of thousands of records).
inline constexpr std::size_t kListBudgetBytes = std::size_t(64) << 20;

// The longest list of T within that budget.
template <class T>
inline constexpr std::size_t maxListLength = kListBudgetBytes / sizeof(T) > 0 ? kListBudgetBytes / sizeof(T) : 1;

namespace decoding {

template <class T>
struct Value;  // decodes one non-null JSON value into T, or fails

template <class M>
inline constexpr bool isOptional = false;
template <class M>
inline constexpr bool isOptional<std::optional<M>> = true;

template <>
struct Value<QString> {
    static bool read(const Json& j, QString& out)
    {
        if (!j.is_string())
            return false;
        const auto& s = j.get_ref<const std::string&>();
        out = QString::fromUtf8(s.data(), qsizetype(s.size()));
        return true;
    }
    static Json write(const QString& v) { return v.toStdString(); }
};

template <std::integral I>
    requires(!std::same_as<I, bool>)
struct Value<I> {
    static bool read(const Json& j, I& out)
    {
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            const auto v = j.get<std::int64_t>();
            if (v < std::int64_t(std::numeric_limits<I>::min()) || (v > 0 && std::uint64_t(v) > std::uint64_t(std::numeric_limits<I>::max())))
                return false;
            out = I(v);
            return true;
        }
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > std::uint64_t(std::numeric_limits<I>::max()))
                return false;
            out = I(v);
            return true;
        }
        if (j.is_number_float()) {
            // An integral value written as a fraction (3.0) is still an integer.
            const double v = j.get<double>();
            if (!std::isfinite(v) || v != std::trunc(v) || v < double(std::numeric_limits<I>::min())
                || v >= std::ldexp(1.0, std::numeric_limits<I>::digits))
                return false;
            out = I(v);
            return true;
        }
        return false;
    }
    static Json write(I v) { return v; }
};

template <>
struct Value<double> {
    static bool read(const Json& j, double& out)
    {
        if (!j.is_number())
            return false;
        out = j.get<double>();
        return std::isfinite(out);
    }
    static Json write(double v) { return v; }
};

template <>
struct Value<bool> {
    static bool read(const Json& j, bool& out)
    {
        if (!j.is_boolean())
            return false;
        out = j.get<bool>();
        return true;
    }
    static Json write(bool v) { return v; }
};

template <class T>
struct Value<std::vector<T>> {
    static bool read(const Json& j, std::vector<T>& out)
    {
        if (!j.is_array() || j.size() > maxListLength<T>)
            return false;
        out.clear();
        out.reserve(j.size());
        for (const auto& element : j) {
            if (element.is_null())
                return false;
            T item{};
            if (!Value<T>::read(element, item))
                return false;
            out.push_back(std::move(item));
        }
        return true;
    }
    static Json write(const std::vector<T>& v)
    {
        Json a = Json::array();
        for (const auto& item : v)
            a.push_back(Value<T>::write(item));
        return a;
    }
};

template <Record R>
struct Value<R> {
    static bool read(const Json& j, R& out)
    {
        if (!j.is_object())
            return false;
        return std::apply([&](const auto&... f) { return (readField(j, out, f) && ...); },
                          R::fields());
    }
    static Json write(const R& r)
    {
        Json o = Json::object();
        std::apply([&](const auto&... f) { (writeField(o, r, f), ...); }, R::fields());
        return o;
    }

private:
    template <class M>
    static bool readField(const Json& j, R& out, const Field<R, M>& f)
    {
        if (f.lenient) {
            if (!readStrict(j, out, f))
                out.*f.member = M{};
            return true;
        }
        return readStrict(j, out, f);
    }
    template <class M>
    static bool readStrict(const Json& j, R& out, const Field<R, M>& f)
    {
        const auto it = j.find(f.key);
        const bool absent = it == j.end() || it->is_null();
        if constexpr (isOptional<M>) {
            if (absent) {
                out.*f.member = std::nullopt;
                return true;
            }
            typename M::value_type v{};
            if (!Value<typename M::value_type>::read(*it, v))
                return false;
            out.*f.member = std::move(v);
            return true;
        } else {
            if (absent)
                return false;
            return Value<M>::read(*it, out.*f.member);
        }
    }
    template <class M>
    static void writeField(Json& o, const R& r, const Field<R, M>& f)
    {
        if constexpr (isOptional<M>) {
            if (const auto& v = r.*f.member)
                o[f.key] = Value<typename M::value_type>::write(*v);
        } else {
            o[f.key] = Value<M>::write(r.*f.member);
        }
    }
};

} // namespace decoding

// Decodes a record from a reply value. Only a JSON object or array is a decodable value: a bare
// text, number, boolean or null at the top level gives nothing. Never logs.
template <Record T>
std::optional<T> decodeModel(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    T out{};
    if (!decoding::Value<T>::read(value, out))
        return std::nullopt;
    return out;
}

// The list form: every element must decode, or nothing does. An empty array is an empty list;
// one longer than maxListLength<T> decodes to nothing.
template <Record T>
std::optional<std::vector<T>> decodeModelList(const Json& value)
{
    std::vector<T> out;
    if (!decoding::Value<std::vector<T>>::read(value, out))
        return std::nullopt;
    return out;
}

// Encodes a record under its keys, absent optional fields left out.
template <Record T>
Json encodeModel(const T& record)
{
    return decoding::Value<T>::write(record);
}

} // namespace app
