#pragma once

#include "app/core/DecodeModel.h"
#include "platform/net/JsonDocument.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace app {

// A value as the reply's parser left it (see net::JsonDocument): records are decoded from it
// directly, by exactly the rules of DecodeModel.h, without a JSON tree in between.
using JsonElement = simdjson::dom::element;

namespace decoding {

template <class T>
struct Element;  // decodes one non-null parser value into T, or fails, as Value<T> does

// QString::fromUtf8 keeps room for a unit per byte: twice what a text in Chinese needs, and a
// long list holds many such texts. Room enough to matter (16 bytes or more) is given back, which
// shrinks the block in place.
inline QString fromCheckedUtf8(std::string_view s)
{
    QString out = QString::fromUtf8(s.data(), qsizetype(s.size()));
    if (out.capacity() - out.size() >= 8)
        out.squeeze();
    return out;
}

// While a list is decoded, a short text equal to one met a moment before (a state, a unit, a
// type, a date: they repeat from record to record) shares that text's QString rather than
// holding a copy of its own. A long list's records then cost far less than their body. The
// sharing lasts while a TextShare is in scope on the decoding thread; outside one, every text is
// its own.
class TextShare {
public:
    TextShare() : m_slots(std::make_unique<Slots>()), m_outer(std::exchange(current(), this)) {}
    ~TextShare() { current() = m_outer; }
    TextShare(const TextShare&) = delete;
    TextShare& operator=(const TextShare&) = delete;

    static QString text(std::string_view s)
    {
        TextShare* share = current();
        if (!share || s.empty() || s.size() > kLongest)
            return fromCheckedUtf8(s);
        Slot& slot = (*share->m_slots)[std::hash<std::string_view>{}(s) % kSlots];
        if (slot.key != s) {
            slot.key.assign(s);
            slot.value = fromCheckedUtf8(s);
        }
        return slot.value;
    }

private:
    static constexpr std::size_t kLongest = 48;   // bytes; longer texts rarely repeat
    static constexpr std::size_t kSlots = 509;
    struct Slot {
        std::string key;
        QString value;
    };
    using Slots = std::array<Slot, kSlots>;

    static TextShare*& current()
    {
        static thread_local TextShare* share = nullptr;
        return share;
    }

    std::unique_ptr<Slots> m_slots;
    TextShare* m_outer;
};

template <>
struct Element<QString> {
    static bool read(JsonElement e, QString& out)
    {
        std::string_view s;
        if (e.get_string().get(s) != simdjson::SUCCESS)
            return false;
        out = TextShare::text(s);
        return true;
    }
};

template <std::integral I>
    requires(!std::same_as<I, bool>)
struct Element<I> {
    static bool read(JsonElement e, I& out)
    {
        using simdjson::dom::element_type;
        switch (e.type()) {
        case element_type::INT64: {
            const std::int64_t v = std::int64_t(e);
            if (v < std::int64_t(std::numeric_limits<I>::min()) || (v > 0 && std::uint64_t(v) > std::uint64_t(std::numeric_limits<I>::max())))
                return false;
            out = I(v);
            return true;
        }
        case element_type::UINT64: {
            const std::uint64_t v = std::uint64_t(e);
            if (v > std::uint64_t(std::numeric_limits<I>::max()))
                return false;
            out = I(v);
            return true;
        }
        case element_type::DOUBLE: {
            // An integral value written as a fraction (3.0) is still an integer.
            const double v = double(e);
            if (!std::isfinite(v) || v != std::trunc(v) || v < double(std::numeric_limits<I>::min())
                || v >= std::ldexp(1.0, std::numeric_limits<I>::digits))
                return false;
            out = I(v);
            return true;
        }
        default:
            return false;
        }
    }
};

template <>
struct Element<double> {
    static bool read(JsonElement e, double& out)
    {
        using simdjson::dom::element_type;
        switch (e.type()) {
        case element_type::INT64:
            out = double(std::int64_t(e));
            break;
        case element_type::UINT64:
            out = double(std::uint64_t(e));
            break;
        case element_type::DOUBLE:
            out = double(e);
            break;
        default:
            return false;
        }
        return std::isfinite(out);
    }
};

template <>
struct Element<bool> {
    static bool read(JsonElement e, bool& out) { return e.get_bool().get(out) == simdjson::SUCCESS; }
};

template <class T>
struct Element<std::vector<T>> {
    static bool read(JsonElement e, std::vector<T>& out)
    {
        simdjson::dom::array array;
        if (e.get_array().get(array) != simdjson::SUCCESS)
            return false;
        const std::size_t size = array.size();
        if (size > maxListLength<T>)
            return false;
        out.clear();
        out.reserve(size);
        for (JsonElement element : array) {
            if (element.is_null())
                return false;
            T item{};
            if (!Element<T>::read(element, item))
                return false;
            out.push_back(std::move(item));
        }
        return true;
    }
};

// A record's keys, looked up once per type: for each field its key, and the fields that share
// it (a key may feed two members).
template <Record R>
struct RecordKeys {
    using Fields = decltype(R::fields());
    static constexpr std::size_t count = std::tuple_size_v<Fields>;

    std::array<std::string_view, count> names{};
    std::array<std::size_t, count> first{};   // the first field with the same key
    std::array<std::size_t, count> next{};    // the next field with the same key; count when none

    static const RecordKeys& get()
    {
        static const RecordKeys keys = make();
        return keys;
    }

private:
    static RecordKeys make()
    {
        RecordKeys keys;
        std::size_t i = 0;
        std::apply([&](const auto&... f) { ((keys.names[i++] = std::string_view(f.key)), ...); }, R::fields());
        for (std::size_t a = 0; a < count; ++a) {
            keys.first[a] = a;
            keys.next[a] = count;
            for (std::size_t b = 0; b < a; ++b) {
                if (keys.names[b] == keys.names[a]) {
                    keys.first[a] = keys.first[b];
                    break;
                }
            }
            for (std::size_t b = a + 1; b < count; ++b) {
                if (keys.names[b] == keys.names[a]) {
                    keys.next[a] = b;
                    break;
                }
            }
        }
        return keys;
    }
};

template <Record R>
struct Element<R> {
    static bool read(JsonElement e, R& out)
    {
        simdjson::dom::object object;
        if (e.get_object().get(object) != simdjson::SUCCESS)
            return false;
        using Keys = RecordKeys<R>;
        constexpr std::size_t count = Keys::count;
        std::array<JsonElement, count> found{};
        std::array<bool, count> present{};
        if constexpr (count > 0) {
            const Keys& keys = Keys::get();
            // Replies list their keys in much the same order record after record: the search
            // starts after the field found last.
            std::size_t cursor = 0;
            for (auto [key, value] : object) {
                std::size_t i = cursor;
                bool hit = false;
                for (std::size_t n = 0; n < count; ++n) {
                    if (keys.names[i] == key) {
                        hit = true;
                        break;
                    }
                    i = i + 1 == count ? 0 : i + 1;
                }
                if (!hit)
                    continue;
                cursor = i + 1 == count ? 0 : i + 1;
                // A key given twice: its last value holds.
                for (std::size_t j = keys.first[i]; j < count; j = keys.next[j]) {
                    found[j] = value;
                    present[j] = true;
                }
            }
        }
        return readAll(out, found, present, std::make_index_sequence<count>{});
    }

private:
    template <std::size_t... I, class Found, class Present>
    static bool readAll(R& out, const Found& found, const Present& present, std::index_sequence<I...>)
    {
        static const auto fields = R::fields();
        return (readField(out, std::get<I>(fields), present[I], found[I]) && ...);
    }
    template <class M>
    static bool readField(R& out, const Field<R, M>& f, bool present, JsonElement value)
    {
        if (f.lenient) {
            if (!readStrict(out, f, present, value))
                out.*f.member = M{};
            return true;
        }
        return readStrict(out, f, present, value);
    }
    template <class M>
    static bool readStrict(R& out, const Field<R, M>& f, bool present, JsonElement value)
    {
        const bool absent = !present || value.is_null();
        if constexpr (isOptional<M>) {
            if (absent) {
                out.*f.member = std::nullopt;
                return true;
            }
            typename M::value_type v{};
            if (!Element<typename M::value_type>::read(value, v))
                return false;
            out.*f.member = std::move(v);
            return true;
        } else {
            if (absent)
                return false;
            return Element<M>::read(value, out.*f.member);
        }
    }
};

} // namespace decoding

// decodeModel and decodeModelList for a value as the parser left it: the same results as for
// the same value read into a JSON tree.
template <Record T>
std::optional<T> decodeModel(JsonElement value)
{
    if (!value.is_object())
        return std::nullopt;
    T out{};
    if (!decoding::Element<T>::read(value, out))
        return std::nullopt;
    return out;
}

template <Record T>
std::optional<std::vector<T>> decodeModelList(JsonElement value)
{
    std::vector<T> out;
    if (!decoding::Element<std::vector<T>>::read(value, out))
        return std::nullopt;
    return out;
}

} // namespace app
