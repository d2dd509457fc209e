/*
 * Keeps a reply body as a deque of shared pieces: either an array taken whole, or anonymous pages
 * mapped for appended bytes and unmapped when their last holder goes. Appends fill the last piece.
 * front/dropFront, moveInto and a releasing Cursor read forward and pop each piece, keeping m_size
 * equal to the bytes still held.
 */
#include "platform/net/ReplyBody.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace net {

namespace {

// New pieces are at least this large, so that a body trickling in a few bytes at a time does
// not become a long list of tiny blocks. Only the pages written to take memory.
constexpr qsizetype kPieceBytes = 1024 * 1024;

} // namespace

// Size and capacity both equal the array's, so room() is zero and an append always starts a new
// piece after it.
ReplyBody::Piece::Piece(QByteArray whole) : m_array(std::move(whole)), m_size(m_array.size()), m_capacity(m_size)
{
}

ReplyBody::Piece::Piece(qsizetype capacity)
{
    // Pages of its own rather than heap memory, so the destructor's munmap gives them back at
    // once; a failed map throws bad_alloc as new would.
    void* pages = ::mmap(nullptr, std::size_t(capacity), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    m_pages = static_cast<char*>(pages);
    m_capacity = capacity;
}

ReplyBody::Piece::~Piece()
{
    if (m_pages)
        ::munmap(m_pages, std::size_t(m_capacity));
}

void ReplyBody::Piece::append(const char* data, qsizetype size)
{
    // No bounds check: the caller has made sure size fits in room().
    std::memcpy(m_pages + m_size, data, std::size_t(size));
    m_size += size;
}

ReplyBody::ReplyBody(QByteArray whole)
{
    m_size = whole.size();
    // An empty array adds no piece.
    if (m_size > 0)
        m_pieces.push_back(std::make_shared<Piece>(std::move(whole)));
}

void ReplyBody::append(const char* data, qsizetype size)
{
    if (size <= 0)
        return;
    // Only the last piece grows, and only while this body alone holds it.
    if (m_pieces.empty() || m_pieces.back()->room() < size || m_pieces.back().use_count() > 1)
        m_pieces.push_back(std::make_shared<Piece>(std::max(size, kPieceBytes)));
    // A 1 MiB piece holding 1,048,000 bytes has 576 bytes of room, so appending 1,000 bytes starts
    // a new 1 MiB piece; appending 3 MiB at once gets a piece of exactly 3 MiB.
    m_pieces.back()->append(data, size);
    m_size += size;
}

bool ReplyBody::contains(char c) const
{
    return std::any_of(m_pieces.begin(), m_pieces.end(), [c](const auto& piece) {
        return std::memchr(piece->data(), c, std::size_t(piece->size())) != nullptr;
    });
}

QByteArray ReplyBody::joined() const
{
    QByteArray whole;
    whole.reserve(m_size);
    for (const auto& piece : m_pieces)
        whole.append(piece->data(), piece->size());
    return whole;
}

void ReplyBody::moveInto(char* out)
{
    // Popping each piece right after it is copied frees it, when no other body holds it, before
    // the next is copied.
    while (!m_pieces.empty()) {
        const Piece& piece = *m_pieces.front();
        std::memcpy(out, piece.data(), std::size_t(piece.size()));
        out += piece.size();
        m_size -= piece.size();
        m_pieces.pop_front();
    }
}

std::string_view ReplyBody::front() const
{
    // The view stays valid only until dropFront pops this piece.
    if (m_pieces.empty())
        return {};
    return {m_pieces.front()->data(), std::size_t(m_pieces.front()->size())};
}

void ReplyBody::dropFront()
{
    if (m_pieces.empty())
        return;
    m_size -= m_pieces.front()->size();
    m_pieces.pop_front();
}

ReplyBody::Cursor::Cursor(ReplyBody* body, bool release) : m_body(body), m_release(release)
{
    if (body->m_pieces.empty())
        return;
    m_at = body->m_pieces.front()->data();
    m_end = m_at + body->m_pieces.front()->size();
    // A first piece with no bytes is skipped, so dereferencing never reads an empty range; an
    // empty body leaves m_at null, which equals end().
    if (m_at == m_end)
        nextPiece();
}

void ReplyBody::Cursor::nextPiece()
{
    auto& pieces = m_body->m_pieces;
    // A releasing cursor pops the piece it has finished, so the front is always the current piece;
    // a plain one steps its index instead. Empty pieces are skipped.
    do {
        if (m_release) {
            m_body->m_size -= pieces.front()->size();
            pieces.pop_front();
        } else {
            ++m_piece;
        }
        if (m_release ? pieces.empty() : m_piece >= pieces.size()) {
            m_at = m_end = nullptr;
            return;
        }
        const Piece& piece = m_release ? *pieces.front() : *pieces[m_piece];
        m_at = piece.data();
        m_end = m_at + piece.size();
    } while (m_at == m_end);
}

} // namespace net
