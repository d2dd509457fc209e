// A request whose body is itself a whole request: however its head is written (fields
// duplicated, reordered, cased, spaced, folded or padded, odd bytes in them, lengths and chunk
// sizes with signs, zeros and extensions), the request in its body is never answered as one.
// Either the request and the one pipelined after it are both answered, or the request is refused
// and the connection closed. Another reader of the same bytes that took the body for a request
// would let a client slip one past whatever looked at the first.
#include "WireClient.h"

#include "support/DemoServerProcess.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The request inside the body, and the one after it. The notice page names the id it was asked
// for, so a reply shows which request it answers; the last one asks to close, so the connection
// ends once everything is answered.
const QByteArray kHidden = "GET /pages/notice?id=smuggled HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const QByteArray kNext = "GET /pages/notice?id=pipelined HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// The head of the request that carries kHidden as its body, as lines without their CR LF, and
// its chunk framing when it is sent in chunks.
struct Carrier {
    QByteArray requestLine = "POST /pages/company HTTP/1.1";
    QList<QByteArray> fields;
    bool chunked = false;
    QByteArray sizeLine;            // the one chunk's size line
    QByteArray lastChunk = "0";     // the last chunk's line, and what follows it before the end

    QByteArray bytes() const
    {
        QByteArray out = requestLine + "\r\n";
        for (const QByteArray& field : fields)
            out += field + "\r\n";
        out += "\r\n";
        if (!chunked)
            return out + kHidden;
        return out + sizeLine + "\r\n" + kHidden + "\r\n" + lastChunk + "\r\n\r\n";
    }
};

QByteArray hexSize() { return QByteArray::number(kHidden.size(), 16); }

Carrier withLength()
{
    Carrier carrier;
    carrier.fields = {"Host: 127.0.0.1", "Content-Type: text/plain", "Content-Length: " + QByteArray::number(kHidden.size())};
    return carrier;
}

Carrier inChunks()
{
    Carrier carrier;
    carrier.fields = {"Host: 127.0.0.1", "Content-Type: text/plain", "Transfer-Encoding: chunked"};
    carrier.chunked = true;
    carrier.sizeLine = hexSize();
    return carrier;
}

// A fixed sequence of choices: the same table on every run.
class Choices {
public:
    explicit Choices(std::uint32_t seed) : m_engine(seed) {}
    int below(int n) { return int(m_engine() % std::uint32_t(n)); }
    template <typename T>
    const T& oneOf(const QList<T>& items) { return items[below(int(items.size()))]; }

private:
    std::mt19937 m_engine;
};

// The field line that frames the body (its length, or its coding), or another.
qsizetype framingField(const Carrier& carrier)
{
    for (qsizetype i = 0; i < carrier.fields.size(); ++i) {
        const QByteArray name = carrier.fields[i].left(carrier.fields[i].indexOf(':')).trimmed().toLower();
        if (name == "content-length" || name == "transfer-encoding")
            return i;
    }
    return 0;
}

qsizetype someField(const Carrier& carrier, Choices& choose)
{
    return choose.below(3) == 0 ? choose.below(int(carrier.fields.size())) : framingField(carrier);
}

using Mutation = std::function<void(Carrier&, Choices&)>;

// Each keeps the body kHidden by a strict reading, or makes a head that HTTP/1.1 refuses.
const QList<Mutation>& mutations()
{
    static const QList<Mutation> all = {
        // duplicated
        [](Carrier& c, Choices& choose) {
            const QByteArray line = c.fields[someField(c, choose)];
            c.fields.insert(choose.below(int(c.fields.size()) + 1), line);
        },
        // reordered
        [](Carrier& c, Choices& choose) {
            for (qsizetype i = c.fields.size() - 1; i > 0; --i)
                c.fields.swapItemsAt(i, choose.below(int(i) + 1));
        },
        // cased
        [](Carrier& c, Choices& choose) {
            QByteArray& line = c.fields[someField(c, choose)];
            for (qsizetype i = 0; i < line.indexOf(':'); ++i)
                line[i] = char(choose.below(2) ? std::toupper(static_cast<unsigned char>(line[i])) : std::tolower(static_cast<unsigned char>(line[i])));
        },
        // spaced
        [](Carrier& c, Choices& choose) {
            QByteArray& line = c.fields[someField(c, choose)];
            const qsizetype colon = line.indexOf(':');
            const QList<std::function<void()>> ways = {
                [&] { line.insert(colon, ' '); },
                [&] { line.insert(colon, '\t'); },
                [&] { line.insert(colon + 1, "    "); },
                [&] { line.append(" \t "); },
                [&] { line.insert(0, ' '); },
                [&] { line.insert(colon / 2, ' '); },
            };
            choose.oneOf(ways)();
        },
        // folded
        [](Carrier& c, Choices& choose) {
            const qsizetype at = someField(c, choose);
            if (choose.below(2)) {
                c.fields.insert(at, "X-Note: a");
                c.fields[at + 1].prepend(choose.below(2) ? " " : "\t");
            } else {
                QByteArray& line = c.fields[at];
                line.insert(line.indexOf(':') + 1, "\r\n ");
            }
        },
        // padded
        [](Carrier& c, Choices& choose) {
            QByteArray& line = c.fields[someField(c, choose)];
            const QByteArray pad = QByteArray(choose.below(40) + 1, choose.below(2) ? ' ' : '\t');
            line.insert(line.indexOf(':') + 1, pad);
            line.append(pad);
        },
        // an odd byte
        [](Carrier& c, Choices& choose) {
            static const QList<char> odd = {'\0', '\x01', '\x0b', '\x0c', '\x7f', '\x80', '\xff', '\r', '\n', '"', '(', ',', ' ', '\t', ';'};
            QByteArray& line = c.fields[someField(c, choose)];
            line.insert(choose.below(int(line.size()) + 1), choose.oneOf(odd));
        },
        // the length written otherwise
        [](Carrier& c, Choices& choose) {
            const QByteArray n = QByteArray::number(kHidden.size());
            const QList<QByteArray> values = {"+" + n, "-" + n, "0" + n, "00" + n, n + ", " + n, n + "," + n, n + ",",
                                              n + ".0", n + "e0", "0x" + hexSize(), n + " " + n, "", n + ";", " " + n + " "};
            const QByteArray field = "Content-Length: " + choose.oneOf(values);
            if (c.chunked)
                c.fields.insert(choose.below(int(c.fields.size()) + 1), field);   // a length besides the chunks
            else
                c.fields[framingField(c)] = field;
        },
        // the chunk sizes written otherwise
        [](Carrier& c, Choices& choose) {
            if (!c.chunked) {
                c = inChunks();
                return;
            }
            const QByteArray s = hexSize();
            const QList<QByteArray> sizes = {"+" + s, "-" + s, "0" + s, "00" + s, s.toUpper(), "0x" + s, s + " a", s + "\tx=1",
                                             s + ";a=b", s + " ;a=b", s + "; a=b", s + ";a=\"x y\"", s + ";", s + ";a b",
                                             s + ";a=\"x\ny\"", s + ";a=\"x\ry\"", s + ";a\n",
                                             " " + s, s + " ", s + ",", s + QByteArray(1, '\0')};
            const QList<QByteArray> lasts = {"00", "0;x=1", "0 x", "+0", "0x0", "0\r\nX-Trailer: 1", "0 ", "-0"};
            if (choose.below(3))
                c.sizeLine = choose.oneOf(sizes);
            else
                c.lastChunk = choose.oneOf(lasts);
        },
        // the coding written otherwise
        [](Carrier& c, Choices& choose) {
            const QList<QByteArray> codings = {"Chunked", "CHUNKED", "\tchunked", "chunked ", "chunked, chunked",
                                               "gzip, chunked", "chunked, gzip", "identity", "chunked;q=1", "gzip"};
            if (!c.chunked)
                c = inChunks();
            const QByteArray field = "Transfer-Encoding: " + choose.oneOf(codings);
            if (choose.below(2))
                c.fields[framingField(c)] = field;
            else
                c.fields.insert(choose.below(int(c.fields.size()) + 1), field);
        },
        // more fields
        [](Carrier& c, Choices& choose) {
            const int more = choose.below(3) ? choose.below(10) + 1 : 95 + choose.below(10);
            for (int i = 0; i < more; ++i)
                c.fields.insert(choose.below(int(c.fields.size()) + 1), "X-Pad-" + QByteArray::number(i) + ": v");
        },
    };
    return all;
}

// The bytes with control characters and bytes past ASCII written out.
std::string shown(const QByteArray& bytes)
{
    std::string out;
    for (const char c : bytes.left(400)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (byte < 0x20 || byte >= 0x7f)
            out += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0').toStdString();
        else
            out += c;
    }
    return out;
}

struct Case {
    std::string name;
    QByteArray carrier;
    int refusedWith = 0;   // when set, the only answer it may get
};

QList<Case> generatedCases()
{
    QList<Case> cases;
    Carrier many = withLength();
    for (int i = 0; i < 101; ++i)
        many.fields.append("X-Pad-" + QByteArray::number(i) + ": v");
    cases.append({"a head of more than 100 field lines", many.bytes(), 413});
    for (const char* extension : {" a", "\tx=1"}) {
        Carrier spaced = inChunks();
        spaced.sizeLine = hexSize() + extension;
        cases.append({"an extension after white space without a semicolon", spaced.bytes(), 400});
    }
    // A reader that ends a line at LF would take the chunk's data to start within its size line.
    for (const char* extension : {";a=\"x\ny\"", ";a=\"x\ry\"", ";a\n"}) {
        Carrier broken = inChunks();
        broken.sizeLine = hexSize() + extension;
        cases.append({"a chunk-size line with a CR or LF before its end", broken.bytes(), 400});
    }
    Choices choose(20261214);
    for (int i = 0; i < 600; ++i) {
        Carrier carrier = choose.below(2) ? withLength() : inChunks();
        const int count = 1 + choose.below(3);
        for (int m = 0; m < count; ++m)
            choose.oneOf(mutations())(carrier, choose);
        cases.append({"generated #" + std::to_string(i), carrier.bytes()});
    }
    return cases;
}

TEST(GeneratedHeads, ABodyIsNeverAnsweredAsARequest)
{
    // A server that waits for more of a body than was sent closes the connection soon.
    support::DemoServerProcess server(OA_DEMO_SERVER, {QStringLiteral("--idle-timeout"), QStringLiteral("2000")});
    ASSERT_TRUE(server.ready());
    int answered = 0;
    int refused = 0;
    std::map<std::string, int> faults;   // what went wrong, and how often
    std::vector<std::string> examples;
    for (const Case& c : generatedCases()) {
        wire::Client client(server.port());
        ASSERT_TRUE(client.connected());
        client.send(c.carrier + kNext);
        const QList<wire::Reply> replies = client.repliesToTheEnd();
        const bool bothAnswered = replies.size() == 2 && replies[0].status == 200 && replies[0].body.contains("示例集团")
                                  && replies[1].status == 200 && replies[1].body.contains("公告 pipelined");
        const bool carrierRefused = replies.size() == 1 && replies[0].status >= 400 && replies[0].status < 500;
        std::string fault;
        if (std::any_of(replies.begin(), replies.end(), [](const wire::Reply& r) { return r.body.contains("smuggled"); }))
            fault = "the body was answered as a request";
        else if (!client.closed())
            fault = "the connection stayed open";
        else if (replies.isEmpty())
            fault = "closed without a reply";
        else if (!bothAnswered && !carrierRefused)
            fault = "answered otherwise";
        else if (c.refusedWith != 0 && (!carrierRefused || replies[0].status != c.refusedWith))
            fault = "not refused with " + std::to_string(c.refusedWith);
        answered += fault.empty() && bothAnswered;
        refused += fault.empty() && carrierRefused;
        if (fault.empty())
            continue;
        ++faults[fault];
        if (examples.size() < 12)
            examples.push_back(c.name + " (" + fault + "): " + shown(c.carrier) + "\n  got: " + shown(client.received()));
    }
    std::string found;
    for (const auto& [fault, count] : faults)
        found += std::to_string(count) + " " + fault + "; ";
    for (const std::string& example : examples)
        found += "\n" + example;
    EXPECT_TRUE(faults.empty()) << found;
    // The table holds heads of both kinds: read alike by any reader, and refused.
    EXPECT_GT(answered, 50);
    EXPECT_GT(refused, 50);
}

} // namespace
