/*
 * Reads and writes binary property lists. Reader checks the header and the 32-byte trailer once,
 * in its constructor, and after that decodes objects only when asked. object() reads one marker
 * and its count, member() reads one reference from a container's body, and string() and uid()
 * decode a body that object() has already bounded. Writer gathers nodes in a vector whose
 * positions are the object numbers. It encodes texts, integers and UIDs when they are added, but
 * encodes containers only in finish(), once the node count fixes how wide a reference must be.
 */
#include "platform/foundation/BinaryPlist.h"

namespace platform::binaryplist {

namespace {

// The trailer starts with six unused bytes, then the offset width and the reference width, then
// the object count, the top object and the offset table's position as eight-byte big-endian
// numbers.
constexpr qsizetype kHeaderBytes = 8;
constexpr qsizetype kTrailerBytes = 32;

// The smallest of 1, 2, 4 or 8 bytes that holds `value`.
int widthFor(uint64_t value)
{
    // For example, 255 takes one byte, 256 takes two and 70000 takes four.
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFu)
        return 4;
    return 8;
}

void appendUnsigned(QByteArray& out, uint64_t value, int width)
{
    // Writes big-endian, most significant byte first: 300 in width 2 gives 0x01 0x2C.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// A marker with its count: in the low bits when it is below 15, else as an integer after it.
void appendMarker(QByteArray& out, uint8_t marker, uint64_t count)
{
    if (count < 15) {
        out.append(char(marker | count));
        return;
    }
    // Example: 20 items write the marker with 0xF in its low bits, then the integer marker 0x10
    // (one byte wide) and 0x14; the integer marker's low bits are the power of two of its width.
    out.append(char(marker | 0x0F));
    const int width = widthFor(count);
    out.append(char(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3)));
    appendUnsigned(out, count, width);
}

} // namespace

Reader::Reader(const QByteArray& bytes)
    : m_bytes(bytes)
{
    const qsizetype size = bytes.size();
    // Needs at least a header, one object byte and a trailer. Anything shorter, or without the
    // magic, leaves the reader invalid, and every later object() call returns nothing.
    if (size < kHeaderBytes + 1 + kTrailerBytes || !bytes.startsWith("bplist00"))
        return;
    const qsizetype trailer = size - kTrailerBytes;
    m_offsetWidth = uint8_t(bytes[trailer + 6]);
    m_refWidth = uint8_t(bytes[trailer + 7]);
    // Only widths of one to eight bytes fit the 64-bit numbers readUnsigned returns.
    if (m_offsetWidth < 1 || m_offsetWidth > 8 || m_refWidth < 1 || m_refWidth > 8)
        return;
    m_count = readUnsigned(trailer + 8, 8);
    m_top = readUnsigned(trailer + 16, 8);
    const uint64_t tableOffset = readUnsigned(trailer + 24, 8);
    // The table must start after the header and at least one object byte, and before the trailer.
    if (tableOffset < uint64_t(kHeaderBytes + 1) || tableOffset >= uint64_t(trailer))
        return;
    // The offset table lies between the objects and the trailer, and every object takes a byte.
    const uint64_t tableRoom = uint64_t(trailer) - tableOffset;
    // The bounds divide instead of multiplying, so a huge count cannot overflow. Example: with
    // one-byte offsets and 12 bytes between table and trailer, at most 12 objects fit; with the
    // table at 20, at most 12 objects fit between it and the header.
    if (m_count == 0 || m_count > tableRoom / uint64_t(m_offsetWidth)
        || m_count > tableOffset - kHeaderBytes || m_top >= m_count)
        return;
    // Only here does the reader become valid, so object() may rely on m_tableOffset and both
    // widths.
    m_tableOffset = qsizetype(tableOffset);
    m_valid = true;
}

uint64_t Reader::readUnsigned(qsizetype at, int width) const
{
    // Reads `width` bytes big-endian without a bounds check; each caller checks the range first.
    uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | uint8_t(m_bytes[at + i]);
    return value;
}

std::optional<Reader::Object> Reader::object(uint64_t index) const
{
    if (!m_valid || index >= m_count)
        return std::nullopt;
    // The entry lies inside the table, because index is below m_count and the constructor checked
    // that m_count entries fit before the trailer.
    const uint64_t offset = readUnsigned(m_tableOffset + qsizetype(index) * m_offsetWidth, m_offsetWidth);
    // An object must start in the object area, between the header and the offset table.
    if (offset < uint64_t(kHeaderBytes) || offset >= uint64_t(m_tableOffset))
        return std::nullopt;
    qsizetype at = qsizetype(offset);
    const uint8_t marker = uint8_t(m_bytes[at++]);
    Object out;
    out.info = marker & 0x0F;
    uint64_t unit = 0;   // bytes per counted item
    // The high four bits pick the type. Types left with unit 0 get a body that is just the byte
    // after the marker.
    switch (marker >> 4) {
    case 0x0:
        out.type = marker == 0x00 ? Type::Null : (marker == 0x08 || marker == 0x09) ? Type::Boolean : Type::Other;
        break;
    case 0x1: out.type = Type::Integer; break;
    case 0x2: out.type = Type::Real; break;
    case 0x3: out.type = Type::Date; break;
    case 0x4: out.type = Type::Data; unit = 1; break;
    case 0x5: out.type = Type::Ascii; unit = 1; break;
    case 0x6: out.type = Type::Utf16; unit = 2; break;
    case 0x8: out.type = Type::Uid; break;
    case 0xA: out.type = Type::Array; unit = uint64_t(m_refWidth); break;
    case 0xC: out.type = Type::Set; unit = uint64_t(m_refWidth); break;
    case 0xD: out.type = Type::Dictionary; unit = 2 * uint64_t(m_refWidth); break;
    default: out.type = Type::Other; break;
    }
    if (out.type == Type::Uid) {
        // A UID stores its byte count minus one in the low bits: info 0 means one byte, 7 means
        // eight. The bytes must end before the table.
        if (out.info > 7 || at + out.info + 1 > m_tableOffset)
            return std::nullopt;
        out.count = out.info + 1;
        out.body = at;
        return out;
    }
    if (unit == 0) {
        out.body = at;
        return out;
    }
    uint64_t count = out.info;
    // A low nibble of 15 means the count follows as an integer object: marker 0x1n with 2^n bytes,
    // n at most 3, so one, two, four or eight bytes.
    if (out.info == 0x0F) {
        if (at >= m_tableOffset)
            return std::nullopt;
        const uint8_t countMarker = uint8_t(m_bytes[at++]);
        if ((countMarker >> 4) != 0x1 || (countMarker & 0x0F) > 3)
            return std::nullopt;
        const int width = 1 << (countMarker & 0x0F);
        if (at + width > m_tableOffset)
            return std::nullopt;
        count = readUnsigned(at, width);
        at += width;
    }
    // The contents must lie before the offset table.
    if (count > uint64_t(m_tableOffset - at) / unit)
        return std::nullopt;
    // Example: a dictionary with two-byte references has unit 4, so three pairs need 12 bytes
    // before the table. Dividing the room instead keeps a huge count from overflowing count ×
    // unit.
    out.count = count;
    out.body = at;
    return out;
}

std::optional<uint64_t> Reader::member(const Object& container, uint64_t i) const
{
    // A dictionary's body holds `count` key references followed by `count` value references, so it
    // has twice as many members as pairs.
    const uint64_t members = container.type == Type::Dictionary ? 2 * container.count : container.count;
    if ((container.type != Type::Array && container.type != Type::Set && container.type != Type::Dictionary)
        || i >= members)
        return std::nullopt;
    // object() bounded the body to count × unit bytes, so any i below members reads inside it. The
    // reference is checked against the object count but not resolved.
    const uint64_t ref = readUnsigned(container.body + qsizetype(i) * m_refWidth, m_refWidth);
    if (ref >= m_count)
        return std::nullopt;
    return ref;
}

std::optional<QString> Reader::string(const Object& object) const
{
    // `object` must come from this reader's object(), which bounded `count` units of body before
    // the table.
    const char* data = m_bytes.constData() + object.body;
    if (object.type == Type::Ascii)
        return QString::fromLatin1(data, qsizetype(object.count));
    if (object.type != Type::Utf16)
        return std::nullopt;
    QString out(qsizetype(object.count), Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(out.data());
    for (uint64_t i = 0; i < object.count; ++i)
        units[i] = char16_t((uint8_t(data[2 * i]) << 8) | uint8_t(data[2 * i + 1]));
    return out;
}

std::optional<uint64_t> Reader::uid(const Object& object) const
{
    if (object.type != Type::Uid)
        return std::nullopt;
    // Reads between one and eight bytes, as object() checked, big-endian.
    return readUnsigned(object.body, int(object.count));
}

Writer::Writer()
{
    // Index 0 stays an empty node until setDictionary(0, ...) fills it, so the top object comes
    // first and finish() can write 0 as the top.
    m_nodes.emplace_back();
}

uint64_t Writer::add(Node node)
{
    m_nodes.push_back(std::move(node));
    // The returned index is the node's position, which finish() also uses as its object number and
    // its reference.
    return m_nodes.size() - 1;
}

uint64_t Writer::string(const QString& value)
{
    // Equal texts return the first index, so a key used in many dictionaries is stored once.
    const auto found = m_strings.constFind(value);
    if (found != m_strings.cend())
        return *found;
    Node node;
    bool ascii = true;
    // A text entirely below 0x80 is written as one byte per character. Any other character sends
    // the whole text to UTF-16, counted in QString units, so "héllo" writes marker 0x65 and ten
    // bytes.
    for (QChar c : value)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        appendMarker(node.leaf, 0x50, uint64_t(value.size()));
        node.leaf.append(value.toLatin1());
    } else {
        appendMarker(node.leaf, 0x60, uint64_t(value.size()));
        for (QChar c : value)
            appendUnsigned(node.leaf, c.unicode(), 2);
    }
    const uint64_t index = add(std::move(node));
    m_strings.insert(value, index);
    return index;
}

uint64_t Writer::integer(uint64_t value)
{
    const auto found = m_integers.find(value);
    if (found != m_integers.end())
        return found->second;
    // Eight-byte integers are signed; larger values are not written.
    const int width = value > uint64_t(INT64_MAX) ? 8 : widthFor(value);
    Node node;
    // The low bits give the width as a power of two: 300 needs two bytes, so marker 0x11, then
    // 0x01 0x2C.
    node.leaf.append(char(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3)));
    appendUnsigned(node.leaf, value, width);
    const uint64_t index = add(std::move(node));
    m_integers.emplace(value, index);
    return index;
}

uint64_t Writer::uid(uint64_t value)
{
    const auto found = m_uids.find(value);
    if (found != m_uids.end())
        return found->second;
    const int width = widthFor(value);
    Node node;
    // UID widths of 1, 2, 4 and 8 give low bits 0, 1, 3 and 7, the byte count minus one that
    // object() reads back.
    node.leaf.append(char(0x80 | (width - 1)));
    appendUnsigned(node.leaf, value, width);
    const uint64_t index = add(std::move(node));
    m_uids.emplace(value, index);
    return index;
}

uint64_t Writer::array(std::vector<uint64_t> members)
{
    Node node;
    // Arrays are not deduplicated, and their member references are encoded only in finish().
    node.marker = 0xA0;
    node.members = std::move(members);
    return add(std::move(node));
}

uint64_t Writer::dictionary(const std::vector<std::pair<uint64_t, uint64_t>>& entries)
{
    // The index is taken before the entries are recorded; the entries refer to indices the caller
    // has already taken.
    const uint64_t index = reserve();
    setDictionary(index, entries);
    return index;
}

uint64_t Writer::reserve()
{
    return add(Node{});
}

void Writer::setDictionary(uint64_t index, const std::vector<std::pair<uint64_t, uint64_t>>& entries)
{
    Node& node = m_nodes[index];
    node.marker = 0xD0;
    // Replaces any members set before. All keys come first and all values after, the order
    // member() reads.
    node.members.clear();
    node.members.reserve(2 * entries.size());
    for (const auto& entry : entries)
        node.members.push_back(entry.first);
    for (const auto& entry : entries)
        node.members.push_back(entry.second);
}

QByteArray Writer::finish() const
{
    const uint64_t count = m_nodes.size();
    // References need only reach the largest index: 300 nodes reach 299, so each reference takes
    // two bytes.
    const int refWidth = widthFor(count - 1);
    QByteArray out("bplist00");
    std::vector<uint64_t> offsets;
    offsets.reserve(count);
    for (const Node& node : m_nodes) {
        // Offsets grow with each node, so the last one is the largest and sets the table's width.
        offsets.push_back(uint64_t(out.size()));
        if (node.marker == 0) {
            out.append(node.leaf);
            continue;
        }
        // The marker counts pairs for a dictionary and members for an array.
        const uint64_t members = node.marker == 0xD0 ? node.members.size() / 2 : node.members.size();
        appendMarker(out, node.marker, members);
        for (uint64_t ref : node.members)
            appendUnsigned(out, ref, refWidth);
    }
    const uint64_t tableOffset = uint64_t(out.size());
    const int offsetWidth = widthFor(offsets.empty() ? 0 : offsets.back());
    for (uint64_t offset : offsets)
        appendUnsigned(out, offset, offsetWidth);
    // The trailer fields sit at the positions the Reader constructor reads: trailer + 6, + 7, + 8,
    // + 16 and + 24.
    out.append(QByteArray(6, '\0'));
    out.append(char(offsetWidth));
    out.append(char(refWidth));
    appendUnsigned(out, count, 8);
    appendUnsigned(out, 0, 8);   // the top object
    appendUnsigned(out, tableOffset, 8);
    return out;
}

} // namespace platform::binaryplist
