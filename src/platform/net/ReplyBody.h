#pragma once

#include <QByteArray>

#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <string_view>

namespace net {

// A reply body kept as the pieces it arrived in, so that a reader going through it once can
// hand each piece back as soon as it has read past it: a long body then never sits in memory
// beside everything that is built from it.
class ReplyBody {
public:
    ReplyBody() = default;
    explicit ReplyBody(QByteArray whole);

    // Adds bytes at the end, filling the last piece before starting another.
    void append(const char* data, qsizetype size);
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    bool contains(char c) const;
    // The whole body as one array (a copy, unless it is one piece).
    QByteArray joined() const;
    // Copies the body to `out` (room for size() bytes), freeing each piece once it is copied
    // (unless another body shares it): the body is empty afterwards.
    void moveInto(char* out);

    // The bytes of the first piece (none when the body is empty); dropFront() frees that piece
    // (unless another body shares it), so that a reader going through the body a piece at a
    // time gives each back once done with it.
    std::string_view front() const;
    void dropFront();

    // Reads the bytes in order, as an input iterator pair (begin(release), end()). With
    // `release`, each piece is freed once the iterator moves past it, and the body is empty
    // afterwards; only one releasing pass can be made.
    class Cursor {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Cursor() = default;
        const char& operator*() const { return *m_at; }
        Cursor& operator++()
        {
            if (++m_at == m_end)
                nextPiece();
            return *this;
        }
        void operator++(int) { ++*this; }
        // Only "at the end or not" is compared: the reader stops at end().
        bool operator==(const Cursor& other) const { return (m_at == nullptr) == (other.m_at == nullptr); }

    private:
        friend class ReplyBody;
        Cursor(ReplyBody* body, bool release);
        void nextPiece();

        ReplyBody* m_body = nullptr;
        std::size_t m_piece = 0;
        const char* m_at = nullptr;
        const char* m_end = nullptr;
        bool m_release = false;
    };
    Cursor begin(bool release = false) { return Cursor(this, release); }
    static Cursor end() { return Cursor(); }

private:
    // A piece is either an array given whole or a block of pages of its own, which goes back
    // to the system the moment the piece is freed: a body read on the main thread and given
    // back by a worker would otherwise leave its memory in the main thread's heap, of no use
    // to what the worker builds.
    class Piece {
    public:
        explicit Piece(QByteArray whole);
        explicit Piece(qsizetype capacity);
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;
        ~Piece();
        const char* data() const { return m_pages ? m_pages : m_array.constData(); }
        qsizetype size() const { return m_size; }
        qsizetype room() const { return m_capacity - m_size; }
        void append(const char* data, qsizetype size);

    private:
        QByteArray m_array;
        char* m_pages = nullptr;
        qsizetype m_size = 0;
        qsizetype m_capacity = 0;
    };

    // Shared, so that a copy of a body costs nothing; a piece is freed with its last holder.
    std::deque<std::shared_ptr<Piece>> m_pieces;
    qsizetype m_size = 0;
};

} // namespace net
