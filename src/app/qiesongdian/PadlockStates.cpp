#include "app/qiesongdian/PadlockStates.h"

#include "platform/foundation/Documents.h"
#include "platform/foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    // Only what the file keeps is written: a padlock newly open, a piece newly holding it, or an
    // open padlock now closed. A repeated reply writes nothing.
    bool kept = false;
    if (!open) {
        kept = word.open;
        word.pieces.clear();
    } else {
        kept = !word.open;
        if (!piece.isEmpty() && !word.pieces.contains(piece)) {
            word.pieces.insert(piece);
            kept = true;
        }
    }
    word.open = open;
    if (kept)
        save();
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
    save();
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
    const QByteArray bytes = file.read(kFileLimitBytes + 1);
    if (bytes.size() > kFileLimitBytes)
        return warn(m_filePath, QStringLiteral("is too large"));
    const auto root = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (root.is_discarded())
        return warn(m_filePath, QStringLiteral("is not JSON"));
    const auto heardOpen = root.is_object() ? root.find(kHeardOpen) : root.end();
    if (!root.is_object() || heardOpen == root.end() || !heardOpen->is_object())
        return warn(m_filePath, QStringLiteral("does not hold the padlocks heard open"));

    // All or nothing: a file that is not what this class writes is not half believed.
    QHash<QString, Word> words;
    for (auto it = heardOpen->begin(); it != heardOpen->end(); ++it) {
        const QString lockId = QString::fromStdString(it.key());
        if (lockId.isEmpty() || !it.value().is_array())
            return warn(m_filePath, QStringLiteral("holds a padlock that is not a lock id with its pieces"));
        Word word;
        word.open = true;
        for (const auto& piece : it.value()) {
            if (!piece.is_string() || piece.get_ref<const std::string&>().empty())
                return warn(m_filePath, QStringLiteral("holds a piece that is not a name"));
            word.pieces.insert(QString::fromStdString(piece.get<std::string>()));
        }
        words.insert(lockId, std::move(word));
    }
    m_words = std::move(words);
}

void PadlockStates::save() const
{
    if (m_filePath.isEmpty())
        return;
    nlohmann::json heardOpen = nlohmann::json::object();
    for (auto it = m_words.cbegin(); it != m_words.cend(); ++it) {
        if (!it->open)
            continue;
        QStringList pieces(it->pieces.cbegin(), it->pieces.cend());
        pieces.sort();
        nlohmann::json list = nlohmann::json::array();
        for (const QString& piece : pieces)
            list.push_back(piece.toStdString());
        heardOpen[it.key().toStdString()] = std::move(list);
    }
    const std::string text = nlohmann::json{{kHeardOpen, std::move(heardOpen)}}.dump(
        1, ' ', false, nlohmann::json::error_handler_t::replace);

    // Written beside the file and renamed over it once complete: a crash or a full disk
    // mid-write leaves the last whole file, never half of one.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        platform::log::warning(QStringLiteral("padlock states: writing %1 failed (%2); what this run heard is kept "
                                              "until it ends")
                                   .arg(m_filePath, file.errorString()));
    }
}

} // namespace app
