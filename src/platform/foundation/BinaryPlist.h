#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <optional>
#include <vector>

namespace platform::binaryplist {

// A view over a binary property list ("bplist00") that reads one object at a time: a container
// yields the indices of its members, never their expansion, so the work a caller does is the
// work it asks for. Every count, offset and reference is checked against the file's length
// before it is used.
class Reader {
public:
    enum class Type { Null, Boolean, Integer, Real, Date, Data, Ascii, Utf16, Uid, Array, Set, Dictionary, Other };

    struct Object {
        Type type = Type::Other;
        uint64_t count = 0;   // bytes (data, ASCII), UTF-16 units, members, key-value pairs
        qsizetype body = 0;   // where the contents start
        uint8_t info = 0;     // the marker's low four bits
    };

    // Not valid when the header, the trailer or the offset table does not fit the bytes.
    explicit Reader(const QByteArray& bytes);
    bool valid() const { return m_valid; }
    uint64_t objectCount() const { return m_count; }
    uint64_t topObject() const { return m_top; }

    std::optional<Object> object(uint64_t index) const;
    // Member i of an array or set; for a dictionary keys are 0..count-1, values count..2count-1.
    std::optional<uint64_t> member(const Object& container, uint64_t i) const;
    std::optional<QString> string(const Object& object) const;   // Ascii or Utf16, NUL kept
    std::optional<uint64_t> uid(const Object& object) const;

private:
    uint64_t readUnsigned(qsizetype at, int width) const;

    const QByteArray& m_bytes;
    bool m_valid = false;
    int m_offsetWidth = 0;
    int m_refWidth = 0;
    uint64_t m_count = 0;
    uint64_t m_top = 0;
    qsizetype m_tableOffset = 0;
};

// Writes a binary property list. Objects are added bottom-up and refer to each other by the
// index their add call returned; equal texts, integers and UIDs are stored once.
class Writer {
public:
    // Keeps index 0 for the top object, set later with setDictionary(0, ...).
    Writer();

    uint64_t string(const QString& value);
    uint64_t integer(uint64_t value);
    uint64_t uid(uint64_t value);
    uint64_t array(std::vector<uint64_t> members);
    uint64_t dictionary(const std::vector<std::pair<uint64_t, uint64_t>>& entries);
    // Fills an index kept by reserve() (or the top object, index 0).
    uint64_t reserve();
    void setDictionary(uint64_t index, const std::vector<std::pair<uint64_t, uint64_t>>& entries);

    QByteArray finish() const;

private:
    struct Node {
        QByteArray leaf;                // a whole encoded object; empty for containers
        uint8_t marker = 0;             // containers: 0xA0 or 0xD0
        std::vector<uint64_t> members;  // containers: members, or keys then values
    };
    uint64_t add(Node node);

    std::vector<Node> m_nodes;
    QHash<QString, uint64_t> m_strings;
    std::unordered_map<uint64_t, uint64_t> m_integers;
    std::unordered_map<uint64_t, uint64_t> m_uids;
};

} // namespace platform::binaryplist
