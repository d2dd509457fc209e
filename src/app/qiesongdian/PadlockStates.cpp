#include "app/qiesongdian/PadlockStates.h"

#include "platform/foundation/Documents.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SharedFile.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <memory>

namespace app {

namespace {

// {"padlocksHeardOpen": {"<lock id>": ["<piece>", ...], ...}}: the padlocks last heard open and
// the pieces whose forms heard them so. Nothing else goes in: no user, no token.
constexpr const char* kHeardOpen = "padlocksHeardOpen";
// Far beyond what any phone's padlocks write; a larger file is not ours.
constexpr qint64 kFileLimitBytes = 1 << 20;

std::unique_ptr<PadlockStates>& sharedInstance()
{
    static std::unique_ptr<PadlockStates> instance;
    return instance;
}

void warn(const QString& path, const QString& why)
{
    platform::log::warning(QStringLiteral("padlock states: %1 %2; taken as no padlock heard open").arg(path, why));
}

} // namespace

PadlockStates& PadlockStates::shared()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<PadlockStates>(platform::documentsDirectory() + QStringLiteral("/padlocks.json"));
    return *instance;
}

void PadlockStates::resetShared()
{
    sharedInstance().reset();
}

PadlockStates::PadlockStates(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

void PadlockStates::heard(const QString& lockId, bool open, const QString& piece)
{
    if (lockId.isEmpty())
        return;
    Word& word = m_words[lockId];
    if (!open)
        word.pieces.clear();
    else if (!piece.isEmpty())
        word.pieces.insert(piece);
    word.open = open;

    // Every word goes to the file, a repeated one too: another copy may have dropped the padlock
    // since, and the read before the write makes a word the file already holds cost no write.
    if (!m_filePath.isEmpty()) {
        Change& change = m_unsaved[lockId];
        if (!open) {
            change = Change{};
            change.dropped = true;
        } else {
            change.open = true;
            if (!piece.isEmpty())
                change.pieces.insert(piece);
        }
    }
    saveUnsaved();
}

void PadlockStates::saveUnsaved()
{
    if (m_filePath.isEmpty() || m_unsaved.isEmpty())
        return;
    const bool written = updateFile([this](HeardOpen& heardOpen) {
        for (auto it = m_unsaved.cbegin(); it != m_unsaved.cend(); ++it) {
            if (it->dropped)
                heardOpen.remove(it.key());
            if (it->open)
                heardOpen[it.key()].unite(it->pieces);
        }
    });
    if (written)
        m_unsaved.clear();
}

void PadlockStates::readAgain()
{
    if (m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
        return;
    // Read under the lock, as a write is, so it is never a moment of another copy's update.
    std::optional<HeardOpen> recorded;
    platform::SharedFile file(m_filePath);
    const bool read = file.update(kFileLimitBytes, [&](const std::optional<QByteArray>& current) {
        if (current)
            recorded = parse(*current);
        return std::optional<QByteArray>();
    });
    if (!read) {
        platform::log::warning(QStringLiteral("padlock states: %1; this run goes by what it knows").arg(file.errorString()));
        return;
    }
    if (!recorded)
        return;

    // A word not yet written is newer than the file. Any other open word the file has no more
    // was dropped by a copy that heard its padlock closed.
    for (auto it = m_words.begin(); it != m_words.end();) {
        if (it->open && !m_unsaved.contains(it.key()) && !recorded->contains(it.key()))
            it = m_words.erase(it);
        else
            ++it;
    }
    for (auto it = recorded->cbegin(); it != recorded->cend(); ++it) {
        const auto unsaved = m_unsaved.constFind(it.key());
        if (unsaved == m_unsaved.constEnd())
            m_words[it.key()] = Word{true, it.value()};
        else if (unsaved->open)
            m_words[it.key()].pieces.unite(it.value());
    }
}

bool PadlockStates::openWordsKept() const
{
    for (const Change& change : m_unsaved)
        if (change.open)
            return false;
    return true;
}

std::optional<bool> PadlockStates::saysOpen(const QString& lockId) const
{
    const auto it = m_words.constFind(lockId);
    if (it == m_words.constEnd())
        return std::nullopt;
    return it->open;
}

bool PadlockStates::anyHeardOpenBy(const QString& piece) const
{
    if (piece.isEmpty())
        return false;
    for (const Word& word : m_words)
        if (word.open && word.pieces.contains(piece))
            return true;
    return false;
}

void PadlockStates::clear()
{
    m_words.clear();
    m_unsaved.clear();
    if (!m_filePath.isEmpty())
        updateFile([](HeardOpen& heardOpen) { heardOpen.clear(); });
}

void PadlockStates::load()
{
    m_words.clear();
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (QFileInfo(file).size() > kFileLimitBytes)
        return warn(m_filePath, QStringLiteral("is too large"));
    if (!file.open(QIODevice::ReadOnly))
        return warn(m_filePath, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
    const auto heardOpen = parse(file.read(kFileLimitBytes + 1));
    if (!heardOpen)
        return;
    for (auto it = heardOpen->cbegin(); it != heardOpen->cend(); ++it)
        m_words.insert(it.key(), Word{true, it.value()});
}

std::optional<PadlockStates::HeardOpen> PadlockStates::parse(const QByteArray& bytes) const
{
    if (bytes.size() > kFileLimitBytes) {
        warn(m_filePath, QStringLiteral("is too large"));
        return std::nullopt;
    }
    const auto root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded()) {
        warn(m_filePath, QStringLiteral("is not JSON"));
        return std::nullopt;
    }
    const auto heardOpen = root.is_object() ? root.find(kHeardOpen) : root.end();
    if (!root.is_object() || heardOpen == root.end() || !heardOpen->is_object()) {
        warn(m_filePath, QStringLiteral("does not hold the padlocks heard open"));
        return std::nullopt;
    }

    // All or nothing: a file that is not what this class writes is not half believed.
    HeardOpen result;
    for (auto it = heardOpen->begin(); it != heardOpen->end(); ++it) {
        const QString lockId = QString::fromStdString(it.key());
        if (lockId.isEmpty() || !it.value().is_array()) {
            warn(m_filePath, QStringLiteral("holds a padlock that is not a lock id with its pieces"));
            return std::nullopt;
        }
        QSet<QString>& pieces = result[lockId];
        for (const auto& piece : it.value()) {
            if (!piece.is_string() || piece.get_ref<const std::string&>().empty()) {
                warn(m_filePath, QStringLiteral("holds a piece that is not a name"));
                return std::nullopt;
            }
            pieces.insert(QString::fromStdString(piece.get<std::string>()));
        }
    }
    return result;
}

QByteArray PadlockStates::serialize(const HeardOpen& heardOpen)
{
    nlohmann::json padlocks = nlohmann::json::object();
    for (auto it = heardOpen.cbegin(); it != heardOpen.cend(); ++it) {
        QStringList pieces(it->cbegin(), it->cend());
        pieces.sort();
        nlohmann::json list = nlohmann::json::array();
        for (const QString& piece : pieces)
            list.push_back(piece.toStdString());
        padlocks[it.key().toStdString()] = std::move(list);
    }
    const std::string text = nlohmann::json{{kHeardOpen, std::move(padlocks)}}.dump(
        1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

bool PadlockStates::updateFile(const std::function<void(HeardOpen&)>& change) const
{
    // Read, changed and written under the file's lock, so that what another copy of the program
    // wrote a moment ago is changed, never replaced; the file is replaced whole, so a crash or a
    // full disk mid-write leaves the last whole file.
    platform::SharedFile file(m_filePath);
    const bool written = file.update(kFileLimitBytes, [&](const std::optional<QByteArray>& current) {
        // A file that is not what this class writes holds no padlock: the write replaces it.
        HeardOpen heardOpen = current ? parse(*current).value_or(HeardOpen()) : HeardOpen();
        change(heardOpen);
        return std::optional<QByteArray>(serialize(heardOpen));
    });
    if (!written)
        platform::log::warning(QStringLiteral("padlock states: %1; what this run heard is kept until it ends and "
                                              "written with the next word")
                                   .arg(file.errorString()));
    return written;
}

} // namespace app
